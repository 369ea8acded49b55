import { randomUUID } from 'node:crypto';
import { conflict, unprocessable } from '../http/errors.ts';
import { nullableNumber, nullableText, requiredNumber, requiredText } from '../http/fields.ts';
import { oneOfQuery, positiveInteger } from '../http/query.ts';
import { ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import { MEMBERSHIP_STATUSES } from '../state/memberships.ts';
import { iso } from '../state/time.ts';
import type { ApiRoute } from './context.ts';
import { tenantRecords } from './tenantRecords.ts';

export function membershipRoutes(club: Club): ApiRoute[] {
  const memberships = tenantRecords(club, { noun: 'Membership', rows: (state) => state.memberships });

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
        const rows = memberships
          .of(context)
          .filter((row) => userId === null || row.user_id === userId)
          .filter((row) => status === undefined || row.status === status)
          .sort((a, b) => Date.parse(b.purchased_at) - Date.parse(a.purchased_at));
        return ok(rows.slice(offset, limit === undefined ? undefined : offset + limit));
      },
    },
    memberships.create('/memberships', (body, tenantId) => {
      const expiresAt = requiredText(body, 'expires_at');
      if (Number.isNaN(Date.parse(expiresAt))) throw unprocessable("Field 'expires_at' must be an ISO 8601 date-time");
      const totalMinutes = nullableNumber(body, 'total_minutes', 0) ?? null;
      return {
        id: randomUUID(),
        tenant_id: tenantId,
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
    }),
    memberships.act('/memberships/:id/cancel', (row) => {
      if (row.status !== 'active') throw conflict(`Cannot cancel a membership that is ${row.status}`);
      row.status = 'cancelled';
      row.cancelled_at = iso(Date.now());
    }),
    memberships.remove('DELETE', '/memberships/:id'),
  ];
}
