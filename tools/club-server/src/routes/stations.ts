import { randomUUID } from 'node:crypto';
import { conflict, unprocessable } from '../http/errors.ts';
import {
  applyPatch,
  jsonObject,
  nullableDateTime,
  nullableObject,
  nullableText,
  oneOf,
  optionalText,
  requiredText,
  textList,
  type JsonObject,
  type Patch,
} from '../http/fields.ts';
import { positiveInteger } from '../http/query.ts';
import { ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import { COMMAND_TYPES, STATION_STATUSES, type CommandType, type StationResponse } from '../state/records.ts';
import { stationRecord } from '../state/seed.ts';
import { runningOn } from '../state/sessions.ts';
import { iso } from '../state/time.ts';
import type { ApiRoute } from './context.ts';
import { tenantRecords } from './tenantRecords.ts';

const MAC_ADDRESS = /^[0-9A-F]{2}([:-][0-9A-F]{2}){5}$/i;

/** A station takes commands only while its client is connected. */
const REACHABLE = new Set(['online', 'occupied']);

export function stationRoutes(club: Club): ApiRoute[] {
  const stations = tenantRecords(club, { noun: 'Station', rows: (state) => state.stations, pushes: true });

  return [
    {
      method: 'GET',
      path: '/stations',
      access: 'tenant',
      handler: (context) => {
        const status = context.query.get('status');
        const rows = stations.of(context).filter((row) => status === null || row.status === status);
        return ok(paged(rows, positiveInteger(context.query, 'page'), positiveInteger(context.query, 'page_size')));
      },
    },
    stations.create(
      '/stations',
      (body, tenantId) => {
        const now = Date.now();
        return stationRecord(
          {
            id: randomUUID(),
            name: requiredText(body, 'name'),
            host: requiredText(body, 'host'),
            status: oneOf(STATION_STATUSES, body, 'status') ?? 'offline',
            notes: nullableText(body, 'notes') ?? null,
            tenant_id: tenantId,
            created_at: iso(now),
          },
          now,
        );
      },
      { otherTenant: 'Cannot create a station for another tenant' },
    ),
    {
      method: 'POST',
      path: '/stations/bulk/command',
      access: 'tenant',
      handler: async (context) => {
        const body = jsonObject(await context.readBody());
        const ids = textList(body, 'station_ids');
        requiredCommandType(body);
        return ok(bulkResults(ids, (id) => commandRefusal(stations.find(context, id))));
      },
    },
    {
      method: 'POST',
      path: '/stations/bulk/wake',
      access: 'tenant',
      handler: async (context) => {
        const ids = textList(jsonObject(await context.readBody()), 'station_ids');
        return ok(bulkResults(ids, (id) => wakeRefusal(stations.find(context, id))));
      },
    },
    {
      method: 'GET',
      path: '/stations/:id',
      access: 'tenant',
      handler: (context, { id }) => ok(stations.get(context, id)),
    },
    stations.update('PATCH', '/stations/:id', (target, body) => {
      const changes = stationChanges(body);
      // A free station would take a second player while its session runs; stopping the session frees it.
      if (changes.status === 'online' && runningOn(club.state, target.id))
        throw conflict(`Station ${target.name} has a running session; stop it first`);
      if (!applyPatch(target, changes)) return false;
      target.updated_at = iso(Date.now());
    }),
    stations.act('/stations/:id/approve', (target) => {
      pendingStation(target);
      // A station that registered itself is running, so it comes online once admitted.
      Object.assign(target, { status: 'online', updated_at: iso(Date.now()) });
    }),
    stations.remove('POST', '/stations/:id/reject', pendingStation),
    {
      method: 'POST',
      path: '/stations/:id/commands',
      access: 'tenant',
      handler: async (context, { id }) => {
        const target = stations.get(context, id);
        const body = jsonObject(await context.readBody());
        const commandType = requiredCommandType(body);
        const payload = commandPayload(body, commandType);
        refuseUnless(commandRefusal(target));
        return ok({ id: randomUUID(), type: commandType, payload, issued_at: iso(Date.now()) });
      },
    },
    {
      method: 'POST',
      path: '/stations/:id/actions/restart',
      access: 'tenant',
      handler: (context, { id }) => {
        const target = stations.get(context, id);
        refuseUnless(commandRefusal(target));
        return ok({ station_id: target.id, status: 'restart_requested', issued_at: iso(Date.now()) });
      },
    },
    {
      method: 'POST',
      path: '/stations/:id/wake',
      access: 'tenant',
      handler: (context, { id }) => {
        const target = stations.get(context, id);
        refuseUnless(wakeRefusal(target));
        const mac = macAddress(target);
        return ok({
          station_id: target.id,
          mac_address: mac,
          status: 'sent',
          message: `Wake-on-LAN packet sent to ${target.name} (${mac})`,
        });
      },
    },
  ];
}

function paged<T>(rows: T[], page: number | undefined, pageSize: number | undefined): T[] {
  if (page === undefined && pageSize === undefined) return rows;
  const size = pageSize ?? rows.length;
  const start = ((page ?? 1) - 1) * size;
  return rows.slice(start, start + size);
}

function stationChanges(body: JsonObject): Patch<StationResponse> {
  return {
    name: optionalText(body, 'name'),
    host: optionalText(body, 'host'),
    status: oneOf(STATION_STATUSES, body, 'status'),
    notes: nullableText(body, 'notes'),
    config: nullableObject(body, 'config'),
    last_seen_at: nullableDateTime(body, 'last_seen_at'),
  };
}

function pendingStation(station: StationResponse): void {
  if (station.status !== 'pending') throw conflict(`Station ${station.name} is not awaiting approval`);
}

function requiredCommandType(body: JsonObject): CommandType {
  const commandType = oneOf(COMMAND_TYPES, body, 'command_type');
  if (commandType === undefined) throw unprocessable("Field 'command_type' is required");
  return commandType;
}

function commandPayload(body: JsonObject, commandType: CommandType): JsonObject {
  const payload = nullableObject(body, 'payload') ?? {};
  if (commandType === 'show_message') requiredText(payload, 'message');
  return payload;
}

/** Why a station cannot take a command now, or undefined when it can. */
function commandRefusal(station: StationResponse | undefined): string | undefined {
  if (!station) return 'Station not found';
  return REACHABLE.has(station.status)
    ? undefined
    : `Station ${station.name} is ${station.status} and cannot receive commands`;
}

/** Why no wake-up packet can be sent to a station, or undefined when it can. */
function wakeRefusal(station: StationResponse | undefined): string | undefined {
  if (!station) return 'Station not found';
  return MAC_ADDRESS.test(station.host)
    ? undefined
    : `Station ${station.name} has no MAC address (host ${station.host})`;
}

function refuseUnless(refusal: string | undefined): void {
  if (refusal !== undefined) throw conflict(refusal);
}

const macAddress = (station: StationResponse) => station.host.toUpperCase().replaceAll('-', ':');

function bulkResults(ids: string[], refusal: (id: string) => string | undefined) {
  const results = ids.map((id) => {
    const error = refusal(id);
    return { station_id: id, success: error === undefined, error: error ?? null };
  });
  const successful = results.filter((result) => result.success).length;
  return { total: results.length, successful, failed: results.length - successful, results };
}
