import type { ClubState } from './club.ts';
import type { PlaySession, SessionUpdate } from './records.ts';

const MINUTE_MS = 60_000;

export const SESSION_STATUSES = ['active', 'paused', 'stopped'] as const;

export interface SessionResponse {
  id: string;
  user_id: string;
  username: string | null;
  station_id: string;
  station_name: string | null;
  status: string;
  started_at: string;
  finished_at: string | null;
  duration_minutes: number | null;
  cost: number | null;
}

/** A session that has not been stopped holds its station and its player, paused or not. */
export const isRunning = (session: SessionUpdate): boolean => session.status !== 'stopped';

/** The session running on the station, if one is. */
export const runningOn = (state: ClubState, stationId: string): PlaySession | undefined =>
  state.sessions.find((session) => session.station_id === stationId && isRunning(session));

/** What the session costs for these minutes, at its tariff's price. */
export const charge = (session: PlaySession, minutes: number): number => minutes * session.price_per_minute;

/** Whole minutes from the start to the end, or to now while the session runs. */
export function sessionMinutes(session: SessionUpdate, now: number): number {
  const end = session.end_time === null ? now : Date.parse(session.end_time);
  return session.start_time === null ? 0 : Math.max(0, Math.floor((end - Date.parse(session.start_time)) / MINUTE_MS));
}

/** A stored session as the REST list sends it: the player's and station's names joined in, a running one's cost so far. */
export function sessionResponse(state: ClubState, session: PlaySession, now: number): SessionResponse {
  const minutes = sessionMinutes(session, now);
  return {
    id: session.id,
    user_id: session.user_id,
    username: state.players.find((player) => player.id === session.user_id)?.username ?? null,
    station_id: session.station_id,
    station_name: state.stations.find((station) => station.id === session.station_id)?.name ?? null,
    status: session.status,
    started_at: session.start_time ?? '',
    finished_at: session.end_time,
    duration_minutes: minutes,
    cost: session.end_time === null ? charge(session, minutes) : session.amount_charged,
  };
}
