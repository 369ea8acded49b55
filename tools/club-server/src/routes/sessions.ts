import { conflict, notFound } from '../http/errors.ts';
import { jsonObject, nullableText } from '../http/fields.ts';
import { oneOfQuery, positiveInteger } from '../http/query.ts';
import { ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import { SESSION_STATUSES, sessionMinutes, sessionResponse, TENGE_PER_MINUTE } from '../state/sessions.ts';
import { iso, startOfLocalDay } from '../state/time.ts';
import { claimsOf, type ApiRoute, type RequestContext } from './context.ts';

const DEFAULT_PAGE_SIZE = 20;

export function sessionRoutes(club: Club): ApiRoute[] {
  const ofTenant = <T extends { tenant_id: string }>(context: RequestContext, rows: T[]) =>
    rows.filter((row) => row.tenant_id === claimsOf(context).tenant_id);

  return [
    {
      method: 'GET',
      path: '/sessions',
      access: 'tenant',
      handler: (context) => {
        const status = oneOfQuery(SESSION_STATUSES, context.query, 'status_filter');
        const page = positiveInteger(context.query, 'page') ?? 1;
        const size = positiveInteger(context.query, 'page_size') ?? DEFAULT_PAGE_SIZE;
        const now = Date.now();
        const rows = ofTenant(context, club.state.sessions)
          .filter((row) => status === undefined || row.status === status)
          .sort((a, b) => Date.parse(b.start_time ?? '') - Date.parse(a.start_time ?? ''));
        const sessions = rows.slice((page - 1) * size, page * size).map((row) => sessionResponse(club.state, row, now));
        return ok({ sessions, total: rows.length });
      },
    },
    {
      method: 'POST',
      path: '/sessions/:id/stop',
      access: 'tenant',
      handler: async (context, { id }) => {
        const session = ofTenant(context, club.state.sessions).find((row) => row.id === id) ?? notFoundSession();
        const body = await context.readBody();
        // The note is optional and the stand-in keeps no history, so it is only checked.
        if (body !== undefined) nullableText(jsonObject(body), 'note');
        if (session.status === 'stopped') throw conflict('Session is already stopped');
        const now = Date.now();
        const minutes = sessionMinutes(session, now);
        const cost = minutes * TENGE_PER_MINUTE;
        Object.assign(session, { status: 'stopped', end_time: iso(now), amount_charged: cost });
        const player = club.state.players.find((row) => row.id === session.user_id);
        if (player) player.balance -= cost;
        // The station is locked again for the next player.
        const station = club.state.stations.find((row) => row.id === session.station_id);
        if (station?.status === 'occupied')
          Object.assign(station, { status: 'online', current_game: null, updated_at: iso(now) });
        club.changed();
        return ok({
          id: session.id,
          status: session.status,
          duration_minutes: minutes,
          cost,
          balance_after: player?.balance ?? 0,
        });
      },
    },
    {
      method: 'GET',
      path: '/stats/dashboard',
      access: 'tenant',
      handler: (context) => {
        const today = startOfLocalDay(Date.now());
        const sessions = ofTenant(context, club.state.sessions);
        const stations = ofTenant(context, club.state.stations);
        const endedToday = sessions.filter((row) => row.end_time !== null && Date.parse(row.end_time) >= today);
        return ok({
          sessions: {
            active_sessions: sessions.filter((row) => row.status === 'active').length,
            total_sessions_today: sessions.filter(
              (row) => row.start_time !== null && Date.parse(row.start_time) >= today,
            ).length,
            total_users: ofTenant(context, club.state.players).length,
            revenue_today: endedToday.reduce((sum, row) => sum + row.amount_charged, 0),
          },
          stations: {
            total_stations: stations.length,
            // Occupied stations are connected too.
            online_stations: stations.filter((row) => row.status === 'online' || row.status === 'occupied').length,
            offline_stations: stations.filter((row) => row.status === 'offline').length,
          },
        });
      },
    },
  ];
}

function notFoundSession(): never {
  throw notFound('Session not found');
}
