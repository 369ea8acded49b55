import { randomUUID } from 'node:crypto';
import { conflict, unprocessable } from '../http/errors.ts';
import { nullableNumber, nullableText, requiredNumber, requiredText, type JsonObject } from '../http/fields.ts';
import { nonNegativeInteger, positiveInteger } from '../http/query.ts';
import { ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import type { Reservation } from '../state/reservations.ts';
import { iso } from '../state/time.ts';
import type { ApiRoute } from './context.ts';
import { tenantRecords } from './tenantRecords.ts';

/** A reservation can be cancelled until it is over; only a pending one can be activated. */
const FINAL_STATUSES = new Set(['cancelled', 'completed']);

const FILTERS = ['user_id', 'station_id', 'group_id', 'status'] as const;

export function reservationRoutes(club: Club): ApiRoute[] {
  const reservations = tenantRecords(club, { noun: 'Reservation', rows: (state) => state.reservations, pushes: true });

  return [
    {
      method: 'GET',
      path: '/reservations',
      access: 'tenant',
      handler: (context) => {
        const { query } = context;
        const offset = nonNegativeInteger(query, 'offset') ?? 0;
        const limit = positiveInteger(query, 'limit');
        const rows = reservations
          .of(context)
          .filter((row) => FILTERS.every((key) => query.get(key) === null || row[key] === query.get(key)));
        return ok(rows.slice(offset, limit === undefined ? undefined : offset + limit));
      },
    },
    reservations.create('/reservations', newReservation),
    reservations.act('/reservations/:id/activate', (target) => {
      if (target.status !== 'pending')
        throw conflict(`Reservation is ${target.status}, only a pending one can be activated`);
      Object.assign(target, { status: 'active', activated_at: iso(Date.now()) });
    }),
    reservations.act('/reservations/:id/cancel', (target) => {
      if (FINAL_STATUSES.has(target.status)) throw conflict(`Reservation is already ${target.status}`);
      Object.assign(target, { status: 'cancelled', cancelled_at: iso(Date.now()) });
    }),
    reservations.remove('DELETE', '/reservations/:id'),
  ];
}

function newReservation(body: JsonObject, tenantId: string): Reservation {
  const startTime = requiredText(body, 'start_time');
  if (Number.isNaN(Date.parse(startTime))) throw unprocessable("Field 'start_time' must be an ISO 8601 date-time");
  const minutes = requiredNumber(body, 'duration_minutes', 1);
  if (!Number.isInteger(minutes)) throw unprocessable("Field 'duration_minutes' must be a whole number");
  return {
    id: randomUUID(),
    tenant_id: tenantId,
    station_id: nullableText(body, 'station_id') ?? null,
    group_id: nullableText(body, 'group_id') ?? null,
    user_id: requiredText(body, 'user_id'),
    start_time: new Date(startTime).toISOString(),
    duration_minutes: minutes,
    status: 'pending',
    deposit_amount: nullableNumber(body, 'deposit_amount', 0) ?? null,
    notes: nullableText(body, 'notes') ?? null,
    created_at: iso(Date.now()),
    cancelled_at: null,
    activated_at: null,
  };
}
