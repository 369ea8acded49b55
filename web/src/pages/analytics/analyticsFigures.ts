export interface SessionLike {
  status?: string;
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

const TOP_PLAYERS = 10;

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

/** The loaded players with the most play time first; the sort is stable, so ties keep the server's order. */
export function topPlayers<T extends PlayerLike>(players: T[] | null | undefined): T[] {
  return [...listOf(players)].sort((a, b) => b.total_playtime_minutes - a.total_playtime_minutes).slice(0, TOP_PLAYERS);
}

/** Whole hours and the minutes left, never carried into days. */
export function formatPlaytime(minutes: number): string {
  return `${Math.floor(minutes / 60)}ч ${minutes % 60}м`;
}
