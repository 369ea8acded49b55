import type { SessionResponse } from '../../services/sessions.service';
import { ABSENT, momentOf, numberOf, textOf } from '../../shared/format';

const MINUTE_MS = 60_000;

// A time that does not parse is NaN, which the figures below leave out.
const timeOf = (value: unknown) => momentOf(value)?.valueOf() ?? NaN;

const minutesSince = (start: unknown, end: number) => Math.floor((end - timeOf(start)) / MINUTE_MS);

// Running sessions are measured to the moment of each drawing, so their times grow at every poll.
/** A session's elapsed time as "Hч Mм" (whole days folded into the hours), or "Mм" under an hour. */
export function elapsedText(session: Pick<SessionResponse, 'started_at' | 'finished_at'>, now = Date.now()): string {
  const minutes = minutesSince(session.started_at, session.finished_at ? timeOf(session.finished_at) : now);
  if (Number.isNaN(minutes)) return ABSENT;
  const hours = Math.floor(minutes / 60);
  return hours > 0 ? `${hours}ч ${minutes % 60}м` : `${minutes % 60}м`;
}

export interface ActiveFigures {
  count: number;
  minutes: number;
  cost: number;
}

/** Count, elapsed whole minutes and cost so far of the active sessions among the rows. */
export function activeFigures(rows: SessionResponse[], now = Date.now()): ActiveFigures {
  const active = rows.filter((row) => row.status === 'active');
  return {
    count: active.length,
    minutes: active.reduce((sum, row) => sum + (minutesSince(row.started_at, now) || 0), 0),
    cost: active.reduce((sum, row) => sum + (numberOf(row.cost) ?? 0), 0),
  };
}

/** The rows whose player name, station name or player id contains the text, ignoring case. */
export function searchSessions(rows: SessionResponse[], text: string): SessionResponse[] {
  if (!text) return rows;
  const needle = text.toLowerCase();
  return rows.filter((row) =>
    [row.username, row.station_name, row.user_id].some((field) => textOf(field)?.toLowerCase().includes(needle)),
  );
}
