import type { IncomingMessage, ServerResponse } from "node:http";
import { readJsonBody } from "../http/body.ts";
import { HttpError } from "../http/errors.ts";
import { isJsonObject, jsonObject, optionalText, requiredText, type JsonObject } from "../http/fields.ts";
import { ok, send, type Reply } from "../http/reply.ts";
import { guarded, splitUrl } from "../http/serve.ts";
import type { TokenIssuer } from "../auth/tokens.ts";
import type { PushChannel } from "../push/channel.ts";
import type { Club } from "../state/club.ts";
import { stationRecord } from "../state/seed.ts";

export interface ControlDeps {
  club: Club;
  channel: PushChannel;
  tokens: TokenIssuer;
}

type Action = (body: JsonObject) => Reply;

/** Test-only levers over the running server; served on its own port, never on the API's. */
export function controlActions({ club, channel, tokens }: ControlDeps): Record<string, Action> {
  return {
    "/drop": () => ok({ dropped: channel.dropAll() }),
    "/refuse": (body) => {
      const ms = body.ms;
      if (typeof ms !== "number" || !Number.isInteger(ms) || ms < 0) throw new HttpError(422, "Field 'ms' must be a whole number of milliseconds");
      channel.refuseFor(ms);
      return ok({ refusing_ms: ms });
    },
    "/push": () => ok({ sent: channel.pushAll() }),
    "/state": (body) => {
      const rows = body.stations;
      if (!Array.isArray(rows) || !rows.every(isJsonObject)) throw new HttpError(422, "Field 'stations' must be a list of objects");
      const now = Date.now();
      club.state.stations = rows.map((row) =>
        stationRecord({ ...row, id: requiredText(row, "id"), name: requiredText(row, "name"), status: requiredText(row, "status"), host: optionalText(row, "host") ?? "" }, now),
      );
      club.changed();
      return ok({ stations: club.state.stations.length });
    },
    "/reset": () => {
      channel.refuseFor(0);
      club.reset();
      return ok({ reset: true });
    },
    "/revoke": () => {
      tokens.revokeAll();
      return ok({ dropped: channel.dropAll() });
    },
  };
}

export function controlHandler(deps: ControlDeps) {
  const actions = controlActions(deps);
  return guarded(async (req: IncomingMessage, res: ServerResponse) => {
    const action = actions[splitUrl(req.url).path];
    if (!action) throw new HttpError(404, "Not Found");
    if (req.method !== "POST") throw new HttpError(405, "Method Not Allowed");
    const body = await readJsonBody(req);
    send(res, action(body === undefined ? {} : jsonObject(body)));
  });
}
