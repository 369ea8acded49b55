import { HttpError, notFound } from '../http/errors.ts';
import { jsonObject, optionalText, type JsonObject } from '../http/fields.ts';
import { created, noContent, ok, type Reply } from '../http/reply.ts';
import type { Club, ClubState } from '../state/club.ts';
import { claimsOf, type ApiRoute, type RequestContext } from './context.ts';

interface TenantRow {
  id: string;
  tenant_id: string;
}

export interface RecordKind<Row> {
  /** Names a missing row in its 404: "<noun> not found". */
  noun: string;
  /** Read afresh on every request, since a reset or the test control replaces the state. */
  rows: (state: ClubState) => Row[];
  /** Whether the push channel carries this kind, so that every change of it is pushed at once. */
  pushes?: boolean;
  /** What a route answers with for a row; the row itself unless given. */
  reply?: (row: Row, context: RequestContext) => unknown;
}

/**
 * One kind of club row that a club's staff create, change and delete: its rows of the caller's tenant and
 * the routes over them. Every route is a tenant route, so the guard checks sign-in, tenant and CSRF first;
 * a route on one row finds it (or answers 404) before it reads the body.
 */
export function tenantRecords<Row extends TenantRow>(club: Club, kind: RecordKind<Row>) {
  const of = (context: RequestContext) =>
    kind.rows(club.state).filter((row) => row.tenant_id === claimsOf(context).tenant_id);
  const find = (context: RequestContext, id: string) => of(context).find((row) => row.id === id);
  const get = (context: RequestContext, id: string) => find(context, id) ?? missing(kind.noun);
  const route = (method: string, path: string, handler: ApiRoute['handler']): ApiRoute => ({
    method,
    path,
    access: 'tenant',
    handler,
  });
  const reply = (row: Row, context: RequestContext) => (kind.reply ? kind.reply(row, context) : row);
  const pushed = (answer: Reply) => {
    if (kind.pushes) club.changed();
    return answer;
  };

  return {
    of,
    find,
    get,
    reply,

    /** 201 with the row `build` makes of the body; `otherTenant` is the 403 for a body naming another tenant. */
    create: (
      path: string,
      build: (body: JsonObject, tenantId: string, context: RequestContext) => Row,
      options: { otherTenant?: string } = {},
    ) =>
      route('POST', path, async (context) => {
        const body = jsonObject(await context.readBody());
        const tenantId = claimsOf(context).tenant_id;
        if (options.otherTenant !== undefined) {
          const requestedTenant = optionalText(body, 'tenant_id');
          if (requestedTenant !== undefined && requestedTenant !== tenantId)
            throw new HttpError(403, options.otherTenant);
        }
        const row = build(body, tenantId, context);
        kind.rows(club.state).push(row);
        return pushed(created(reply(row, context)));
      }),

    /** 200 with the row once `apply` has edited it by the body; false from `apply` says nothing changed, so nothing is pushed. */
    update: (
      method: 'PUT' | 'PATCH',
      path: string,
      apply: (row: Row, body: JsonObject, context: RequestContext) => false | void,
    ) =>
      route(method, path, async (context, { id }) => {
        const row = get(context, id);
        const changed = apply(row, jsonObject(await context.readBody()), context) !== false;
        const answer = ok(reply(row, context));
        return changed ? pushed(answer) : answer;
      }),

    /** A step of the row's life that takes no body; 200 with the row. */
    act: (path: string, apply: (row: Row) => void) =>
      route('POST', path, (context, { id }) => {
        const row = get(context, id);
        apply(row);
        return pushed(ok(reply(row, context)));
      }),

    /** 204 once the row is gone; `before` may refuse by throwing, or carry off what hangs on the row. */
    remove: (method: 'DELETE' | 'POST', path: string, before?: (row: Row, context: RequestContext) => void) =>
      route(method, path, (context, { id }) => {
        const row = get(context, id);
        before?.(row, context);
        const rows = kind.rows(club.state);
        rows.splice(rows.indexOf(row), 1);
        return pushed(noContent());
      }),
  };
}

function missing(noun: string): never {
  throw notFound(`${noun} not found`);
}
