import type { SessionResponse } from '../../services/sessions.service';

const MINUTE_MS = 60_000;

// Running sessions are measured to the moment of each drawing, so their times grow at every poll.
/** A session's elapsed time as "Hч Mм" (whole days folded into the hours), or "Mм" under an hour. */
export function elapsedText(session: Pick<SessionResponse, 'started_at' | 'finished_at'>, now = Date.now()): string {
  const end = session.finished_at ? Date.parse(session.finished_at) : now;
  const minutes = Math.floor((end - Date.parse(session.started_at)) / MINUTE_MS);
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
    minutes: active.reduce((sum, row) => sum + Math.floor((now - Date.parse(row.started_at)) / MINUTE_MS), 0),
    cost: active.reduce((sum, row) => sum + (row.cost ?? 0), 0),
  };
}

/** The rows whose player name, station name or player id contains the text, ignoring case. */
export function searchSessions(rows: SessionResponse[], text: string): SessionResponse[] {
  if (!text) return rows;
  const needle = text.toLowerCase();
  return rows.filter((row) =>
    [row.username, row.station_name, row.user_id].some((field) => field?.toLowerCase().includes(needle)),
  );
}

export const moneyText = (cost: number | null): string => (cost === null ? '—' : `${cost.toLocaleString()} ₸`);
