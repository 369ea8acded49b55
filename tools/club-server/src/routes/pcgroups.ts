import { randomUUID } from 'node:crypto';
import { unprocessable } from '../http/errors.ts';
import {
  applyPatch,
  nullableText,
  optionalNumber,
  optionalText,
  requiredText,
  type JsonObject,
} from '../http/fields.ts';
import { ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import { iso } from '../state/time.ts';
import type { ApiRoute } from './context.ts';
import { tenantRecords } from './tenantRecords.ts';

const HEX_COLOR = /^#(?:[0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i;

export function pcGroupRoutes(club: Club): ApiRoute[] {
  const groups = tenantRecords(club, { noun: 'PC group', rows: (state) => state.pcGroups });

  return [
    {
      method: 'GET',
      path: '/pc-groups',
      access: 'tenant',
      handler: (context) => ok(groups.of(context)),
    },
    groups.create('/pc-groups', (body, tenantId) => {
      const now = iso(Date.now());
      return {
        id: randomUUID(),
        tenant_id: tenantId,
        name: requiredText(body, 'name'),
        description: nullableText(body, 'description') ?? null,
        color: color(body) ?? null,
        priority: optionalNumber(body, 'priority', 0) ?? 0,
        created_at: now,
        updated_at: now,
      };
    }),
    groups.update('PATCH', '/pc-groups/:id', (target, body) => {
      const changed = applyPatch(target, {
        name: optionalText(body, 'name'),
        description: nullableText(body, 'description'),
        color: color(body),
        priority: optionalNumber(body, 'priority', 0),
      });
      if (changed) target.updated_at = iso(Date.now());
    }),
    groups.remove('DELETE', '/pc-groups/:id', (target) => {
      // Its stations stay, in no group, and the floor's push shows them so.
      for (const station of club.state.stations) if (station.group_id === target.id) station.group_id = null;
      club.changed();
    }),
  ];
}

function color(body: JsonObject): string | null | undefined {
  const value = nullableText(body, 'color');
  if (typeof value === 'string' && !HEX_COLOR.test(value))
    throw unprocessable("Field 'color' must be a hexadecimal colour such as #1890ff, or null");
  return value;
}
