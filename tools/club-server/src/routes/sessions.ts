import { randomUUID } from 'node:crypto';
import { HttpError, conflict, notFound, unprocessable } from '../http/errors.ts';
import { jsonObject, nullableText, requiredText } from '../http/fields.ts';
import { oneOfQuery, positiveInteger } from '../http/query.ts';
import { created, ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import type { PlaySession } from '../state/records.ts';
import { charge, isRunning, runningOn, SESSION_STATUSES, sessionMinutes, sessionResponse } from '../state/sessions.ts';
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
      path: '/sessions',
      access: 'tenant',
      handler: async (context) => {
        const body = jsonObject(await context.readBody());
        const tenantId = claimsOf(context).tenant_id;
        const stationId = requiredText(body, 'station_id');
        const userId = requiredText(body, 'user_id');
        const tariffId = requiredText(body, 'tariff_id');
        const station = ofTenant(context, club.state.stations).find((row) => row.id === stationId);
        const player = ofTenant(context, club.state.players).find((row) => row.id === userId);
        const tariff = ofTenant(context, club.state.tariffs).find((row) => row.id === tariffId);
        if (!station) throw unprocessable(`Unknown station '${stationId}'`);
        if (!player) throw unprocessable(`Unknown player '${userId}'`);
        if (!tariff) throw unprocessable(`Unknown tariff '${tariffId}'`);
        // Only a free station takes a new player: an occupied one has its session, the others are off the floor.
        if (station.status !== 'online') throw conflict(`Station ${station.name} is ${station.status}, not online`);
        // Its status alone does not prove it free: a station holds one running session at most.
        if (runningOn(club.state, station.id)) throw conflict(`Station ${station.name} already has a running session`);
        if (!tariff.is_active) throw conflict(`Tariff ${tariff.name} is not active`);
        if (club.state.sessions.some((row) => row.user_id === player.id && isRunning(row)))
          throw conflict(`Player ${player.username} already has a running session`);
        if (player.balance <= 0) throw new HttpError(400, 'Insufficient balance');
        const now = Date.now();
        const session: PlaySession = {
          id: randomUUID(),
          station_id: station.id,
          user_id: player.id,
          status: 'active',
          start_time: iso(now),
          end_time: null,
          amount_charged: 0,
          tenant_id: tenantId,
          tariff_id: tariff.id,
          price_per_minute: tariff.price_per_minute,
        };
        club.state.sessions.push(session);
        Object.assign(station, { status: 'occupied', updated_at: iso(now) });
        Object.assign(player, { total_sessions: player.total_sessions + 1, last_session_at: iso(now) });
        club.changed();
        return created(sessionResponse(club.state, session, now));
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
        const cost = charge(session, minutes);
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
