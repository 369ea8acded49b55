import type { IncomingMessage, ServerResponse } from 'node:http';
import { readJsonBody } from '../http/body.ts';
import { HttpError } from '../http/errors.ts';
import { isJsonObject, jsonObject, optionalText, requiredText, type JsonObject } from '../http/fields.ts';
import { ok, send, type Reply } from '../http/reply.ts';
import { guarded, splitUrl } from '../http/serve.ts';
import type { TokenIssuer } from '../auth/tokens.ts';
import type { PushChannel } from '../push/channel.ts';
import type { Club } from '../state/club.ts';
import { floorOf } from '../state/floor.ts';
import { stationRecord } from '../state/seed.ts';
import { manyTariffs } from '../state/tariffs.ts';

export interface ControlDeps {
  club: Club;
  channel: PushChannel;
  tokens: TokenIssuer;
}

type Action = (body: JsonObject) => Reply;

const MAX_FLOOR_STATIONS = 10_000;
const MAX_FLOOR_GROUPS = 100;
const MAX_TARIFFS = 10_000;

/** A whole number from `min` to `max`; absent gives `fallback`, or is refused when there is none. */
function wholeNumber(body: JsonObject, key: string, min: number, max: number, fallback?: number): number {
  const value = body[key] ?? fallback;
  if (typeof value !== 'number' || !Number.isInteger(value) || value < min || value > max) {
    throw new HttpError(422, `Field '${key}' must be a whole number from ${min} to ${max}`);
  }
  return value;
}

/** Test-only levers over the running server; served on its own port, never on the API's. */
export function controlActions({ club, channel, tokens }: ControlDeps): Record<string, Action> {
  return {
    '/drop': () => ok({ dropped: channel.dropAll() }),
    '/refuse': (body) => {
      const ms = wholeNumber(body, 'ms', 0, Number.MAX_SAFE_INTEGER);
      channel.refuseFor(ms);
      return ok({ refusing_ms: ms });
    },
    '/push': () => ok({ sent: channel.pushAll() }),
    '/state': (body) => {
      const rows = body.stations;
      if (!Array.isArray(rows) || !rows.every(isJsonObject))
        throw new HttpError(422, "Field 'stations' must be a list of objects");
      const now = Date.now();
      club.state.stations = rows.map((row) =>
        stationRecord(
          {
            ...row,
            id: requiredText(row, 'id'),
            name: requiredText(row, 'name'),
            status: requiredText(row, 'status'),
            host: optionalText(row, 'host') ?? '',
          },
          now,
        ),
      );
      club.changed();
      return ok({ stations: club.state.stations.length });
    },
    '/floor': (body) => {
      const stations = wholeNumber(body, 'stations', 1, MAX_FLOOR_STATIONS);
      const plan = {
        stations,
        groups: wholeNumber(body, 'groups', 1, MAX_FLOOR_GROUPS, 10),
        shift: wholeNumber(body, 'shift', 0, Number.MAX_SAFE_INTEGER, 0),
      };
      Object.assign(club.state, floorOf(plan));
      club.changed();
      return ok(plan);
    },
    '/tariffs': (body) => {
      const tariffs = wholeNumber(body, 'tariffs', 1, MAX_TARIFFS);
      club.state.tariffs = manyTariffs(tariffs);
      club.state.timeSlots = [];
      return ok({ tariffs });
    },
    '/reset': () => {
      channel.refuseFor(0);
      club.reset();
      return ok({ reset: true });
    },
    '/revoke': () => {
      tokens.revokeAll();
      return ok({ dropped: channel.dropAll() });
    },
  };
}

export function controlHandler(deps: ControlDeps) {
  const actions = controlActions(deps);
  return guarded(async (req: IncomingMessage, res: ServerResponse) => {
    const action = actions[splitUrl(req.url).path];
    if (!action) throw new HttpError(404, 'Not Found');
    if (req.method !== 'POST') throw new HttpError(405, 'Method Not Allowed');
    const body = await readJsonBody(req);
    send(res, action(body === undefined ? {} : jsonObject(body)));
  });
}
