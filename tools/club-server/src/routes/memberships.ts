import { randomUUID } from 'node:crypto';
import { conflict, notFound, unprocessable } from '../http/errors.ts';
import { jsonObject, nullableNumber, nullableText, requiredNumber, requiredText } from '../http/fields.ts';
import { oneOfQuery, positiveInteger } from '../http/query.ts';
import { created, noContent, ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import { MEMBERSHIP_STATUSES, type Membership } from '../state/memberships.ts';
import { iso } from '../state/time.ts';
import { claimsOf, type ApiRoute, type RequestContext } from './context.ts';

export function membershipRoutes(club: Club): ApiRoute[] {
  const membershipsOf = (context: RequestContext) =>
    club.state.memberships.filter((row) => row.tenant_id === claimsOf(context).tenant_id);
  const membership = (context: RequestContext, id: string) =>
    membershipsOf(context).find((row) => row.id === id) ?? missingMembership();

  return [
    {
      method: 'GET',
      path: '/memberships',
      access: 'tenant',
      handler: (context) => {
        const { query } = context;
        const userId = query.get('user_id');
        const status = oneOfQuery(MEMBERSHIP_STATUSES, query, 'status');
        const offset = query.get('offset') === '0' ? 0 : (positiveInteger(query, 'offset') ?? 0);
        const limit = positiveInteger(query, 'limit');
        const rows = membershipsOf(context)
          .filter((row) => userId === null || row.user_id === userId)
          .filter((row) => status === undefined || row.status === status)
          .sort((a, b) => Date.parse(b.purchased_at) - Date.parse(a.purchased_at));
        return ok(rows.slice(offset, limit === undefined ? undefined : offset + limit));
      },
    },
    {
      method: 'POST',
      path: '/memberships',
      access: 'tenant',
      handler: async (context) => {
        const body = jsonObject(await context.readBody());
        const expiresAt = requiredText(body, 'expires_at');
        if (Number.isNaN(Date.parse(expiresAt)))
          throw unprocessable("Field 'expires_at' must be an ISO 8601 date-time");
        const totalMinutes = nullableNumber(body, 'total_minutes', 0) ?? null;
        const record: Membership = {
          id: randomUUID(),
          tenant_id: claimsOf(context).tenant_id,
          user_id: requiredText(body, 'user_id'),
          tariff_id: requiredText(body, 'tariff_id'),
          tariff_name: requiredText(body, 'tariff_name'),
          purchased_at: iso(Date.now()),
          expires_at: iso(Date.parse(expiresAt)),
          remaining_minutes: nullableNumber(body, 'remaining_minutes', 0) ?? totalMinutes,
          total_minutes: totalMinutes,
          status: 'active',
          price_paid: requiredNumber(body, 'price_paid', 0),
          notes: nullableText(body, 'notes') ?? null,
          cancelled_at: null,
        };
        club.state.memberships.push(record);
        return created(record);
      },
    },
    {
      method: 'POST',
      path: '/memberships/:id/cancel',
      access: 'tenant',
      handler: (context, { id }) => {
        const row = membership(context, id);
        if (row.status !== 'active') throw conflict(`Cannot cancel a membership that is ${row.status}`);
        row.status = 'cancelled';
        row.cancelled_at = iso(Date.now());
        return ok(row);
      },
    },
    {
      method: 'DELETE',
      path: '/memberships/:id',
      access: 'tenant',
      handler: (context, { id }) => {
        const row = membership(context, id);
        club.state.memberships.splice(club.state.memberships.indexOf(row), 1);
        return noContent();
      },
    },
  ];
}

function missingMembership(): never {
  throw notFound('Membership not found');
}
