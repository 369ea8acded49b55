const MINUTE_MS = 60_000;

export const iso = (time: number): string => new Date(time).toISOString();

/** Midnight of the server's local day that contains `time`. */
export function startOfLocalDay(time: number): number {
  const day = new Date(time);
  day.setHours(0, 0, 0, 0);
  return day.getTime();
}

/** How far back the seeded "today" rows reach at most. */
const TODAY_SPAN_MINUTES = 240;

/**
 * `minutes` before `now`. In the first hours of a day, which has not had that long yet, every seeded
 * "today" time is drawn closer to `now` in the same proportion: the rows stay today and keep their
 * order (clamped to midnight, rows of the first hour would all share one time).
 */
export function earlierToday(now: number, minutes: number): number {
  const midnight = startOfLocalDay(now);
  const scale = Math.min(1, (now - midnight) / (TODAY_SPAN_MINUTES * MINUTE_MS));
  return Math.max(Math.round(now - minutes * MINUTE_MS * scale), midnight);
}

export const minutesFrom = (time: number, minutes: number): number => time + minutes * MINUTE_MS;

/** `minutes` past the local midnight `days` calendar days before the day that contains `time`. */
export function daysBefore(time: number, days: number, minutes: number): number {
  const day = new Date(startOfLocalDay(time));
  day.setDate(day.getDate() - days);
  return minutesFrom(day.getTime(), minutes);
}
