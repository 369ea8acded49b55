const MINUTE_MS = 60_000;

export const iso = (time: number): string => new Date(time).toISOString();

/** Midnight of the server's local day that contains `time`. */
export function startOfLocalDay(time: number): number {
  const day = new Date(time);
  day.setHours(0, 0, 0, 0);
  return day.getTime();
}

/** `minutes` before `now`, but never before today began, so seeded "today" rows stay today. */
export const earlierToday = (now: number, minutes: number): number =>
  Math.max(now - minutes * MINUTE_MS, startOfLocalDay(now));

export const minutesFrom = (time: number, minutes: number): number => time + minutes * MINUTE_MS;
