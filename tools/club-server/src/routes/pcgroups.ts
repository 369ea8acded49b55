import { randomUUID } from 'node:crypto';
import { notFound, unprocessable } from '../http/errors.ts';
import {
  jsonObject,
  nullableNumber,
  nullableText,
  optionalText,
  requiredText,
  type JsonObject,
} from '../http/fields.ts';
import { created, noContent, ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import type { PCGroup } from '../state/pcgroups.ts';
import { iso } from '../state/time.ts';
import { claimsOf, type ApiRoute, type RequestContext } from './context.ts';

const HEX_COLOR = /^#(?:[0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i;

export function pcGroupRoutes(club: Club): ApiRoute[] {
  const groupsOf = (context: RequestContext) =>
    club.state.pcGroups.filter((group) => group.tenant_id === claimsOf(context).tenant_id);
  const group = (context: RequestContext, id: string) =>
    groupsOf(context).find((row) => row.id === id) ?? notFoundGroup();

  return [
    {
      method: 'GET',
      path: '/pc-groups',
      access: 'tenant',
      handler: (context) => ok(groupsOf(context)),
    },
    {
      method: 'POST',
      path: '/pc-groups',
      access: 'tenant',
      handler: async (context) => {
        const body = jsonObject(await context.readBody());
        const now = iso(Date.now());
        const record: PCGroup = {
          id: randomUUID(),
          tenant_id: claimsOf(context).tenant_id,
          name: requiredText(body, 'name'),
          description: nullableText(body, 'description') ?? null,
          color: color(body) ?? null,
          priority: priority(body) ?? 0,
          created_at: now,
          updated_at: now,
        };
        club.state.pcGroups.push(record);
        return created(record);
      },
    },
    {
      method: 'PATCH',
      path: '/pc-groups/:id',
      access: 'tenant',
      handler: async (context, { id }) => {
        const target = group(context, id!);
        const body = jsonObject(await context.readBody());
        const changes: Partial<PCGroup> = {
          name: optionalText(body, 'name'),
          description: nullableText(body, 'description'),
          color: color(body),
          priority: priority(body),
        };
        const given = Object.fromEntries(Object.entries(changes).filter(([, value]) => value !== undefined));
        if (Object.keys(given).length > 0) Object.assign(target, given, { updated_at: iso(Date.now()) });
        return ok(target);
      },
    },
    {
      method: 'DELETE',
      path: '/pc-groups/:id',
      access: 'tenant',
      handler: (context, { id }) => {
        const target = group(context, id!);
        club.state.pcGroups = club.state.pcGroups.filter((row) => row !== target);
        // Its stations stay, in no group.
        for (const station of club.state.stations) if (station.group_id === target.id) station.group_id = null;
        club.changed();
        return noContent();
      },
    },
  ];
}

function color(body: JsonObject): string | null | undefined {
  const value = nullableText(body, 'color');
  if (typeof value === 'string' && !HEX_COLOR.test(value))
    throw unprocessable("Field 'color' must be a hexadecimal colour such as #1890ff, or null");
  return value;
}

/** Absent stays absent; null is refused, since every group has a priority. */
function priority(body: JsonObject): number | undefined {
  const value = nullableNumber(body, 'priority', 0);
  if (value === null) throw unprocessable("Field 'priority' must be a number of at least 0");
  return value;
}

function notFoundGroup(): never {
  throw notFound('PC group not found');
}
