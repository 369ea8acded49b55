import dayjs, { type Dayjs } from 'dayjs';

export interface SessionLike {
  status?: string;
  started_at?: string | null;
  cost?: number | null;
  duration_minutes?: number | null;
}

export interface PlayerLike {
  total_playtime_minutes: number;
}

export interface SessionFigures {
  completedSessions: number;
  totalRevenue: number;
  avgSessionMinutes: number;
  avgSessionCost: number;
}

export type Period = 'today' | 'week' | 'month';
/** The date-range picker's value: both days, inclusive, or nothing chosen. */
export type DateRange = [Dayjs | null, Dayjs | null] | null;

export interface HourBand {
  hour: string;
  sessions: number;
}

const TOP_PLAYERS = 10;
/** Today, and the six or twenty-nine days before it. */
const PERIOD_DAYS: Record<Period, number> = { today: 1, week: 7, month: 30 };
/** The two-hour bands of the popular-hours card, by their first hour, in the order of a club's day. */
const BAND_HOURS = [10, 12, 14, 16, 18, 20, 22, 0];

const listOf = <T>(value: T[] | null | undefined): T[] => (Array.isArray(value) ? value : []);

/** Figures over the loaded sessions that have ended; running and paused ones are left out. */
export function sessionFigures(sessions: SessionLike[] | null | undefined): SessionFigures {
  const completed = listOf(sessions).filter((session) => session.status === 'stopped');
  const totalRevenue = completed.reduce((sum, session) => sum + (session.cost ?? 0), 0);
  const totalMinutes = completed.reduce((sum, session) => sum + (session.duration_minutes ?? 0), 0);
  const average = (total: number) => (completed.length === 0 ? 0 : Math.round(total / completed.length));
  return {
    completedSessions: completed.length,
    totalRevenue,
    avgSessionMinutes: average(totalMinutes),
    avgSessionCost: average(totalRevenue),
  };
}

function startOf(session: SessionLike): Dayjs | null {
  if (typeof session.started_at !== 'string' || session.started_at === '') return null;
  const start = dayjs(session.started_at);
  return start.isValid() ? start : null;
}

/** A range counts once both of its days are chosen. */
export function isRangeChosen(range: DateRange): range is [Dayjs, Dayjs] {
  return Boolean(range?.[0] && range[1]);
}

/** The first and last local moment whose sessions count: a chosen range wins over the period. */
export function periodSpan(period: Period, range: DateRange, now: Dayjs): [Dayjs, Dayjs] {
  if (isRangeChosen(range)) return [range[0].startOf('day'), range[1].endOf('day')];
  return [now.startOf('day').subtract(PERIOD_DAYS[period] - 1, 'day'), now.endOf('day')];
}

/** The loaded sessions that started within the span; one without a readable start is in none. */
export function sessionsStartedIn<T extends SessionLike>(
  sessions: T[] | null | undefined,
  [first, last]: [Dayjs, Dayjs],
): T[] {
  return listOf(sessions).filter((session) => {
    const start = startOf(session);
    return start !== null && !start.isBefore(first) && !start.isAfter(last);
  });
}

/**
 * Sessions per two-hour band of their local start. A start between 02:00 and 10:00 lies in no band
 * and is not counted: the card shows the club's busy day, not the hours it stands nearly empty.
 */
export function popularHours(sessions: SessionLike[]): HourBand[] {
  const counts = BAND_HOURS.map(() => 0);
  for (const session of sessions) {
    const hour = startOf(session)?.hour();
    const band = hour === undefined ? -1 : BAND_HOURS.indexOf(hour - (hour % 2));
    if (band >= 0) counts[band] += 1;
  }
  return BAND_HOURS.map((hour, band) => ({ hour: `${String(hour).padStart(2, '0')}:00`, sessions: counts[band] }));
}

/** The loaded players with the most play time first; the sort is stable, so ties keep the server's order. */
export function topPlayers<T extends PlayerLike>(players: T[] | null | undefined): T[] {
  return [...listOf(players)].sort((a, b) => b.total_playtime_minutes - a.total_playtime_minutes).slice(0, TOP_PLAYERS);
}

/** Whole hours and the minutes left, never carried into days. */
export function formatPlaytime(minutes: number): string {
  return `${Math.floor(minutes / 60)}ч ${minutes % 60}м`;
}
