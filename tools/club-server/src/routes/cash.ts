import { randomUUID } from 'node:crypto';
import { unprocessable } from '../http/errors.ts';
import { nullableText, oneOf, requiredText, type JsonObject } from '../http/fields.ts';
import { oneOfQuery, positiveInteger } from '../http/query.ts';
import { ok } from '../http/reply.ts';
import { CASH_OPERATION_TYPES } from '../state/cash.ts';
import type { Club } from '../state/club.ts';
import { iso } from '../state/time.ts';
import type { ApiRoute } from './context.ts';
import { tenantRecords } from './tenantRecords.ts';

const CURRENCY = /^[A-Z]{3}$/;

export function cashRoutes(club: Club): ApiRoute[] {
  const operations = tenantRecords(club, { noun: 'Cash operation', rows: (state) => state.cashOperations });

  return [
    {
      method: 'GET',
      path: '/cash',
      access: 'tenant',
      handler: (context) => {
        const type = oneOfQuery(CASH_OPERATION_TYPES, context.query, 'operation_type');
        const rows = operations
          .of(context)
          .filter((row) => type === undefined || row.type === type)
          .sort((a, b) => Date.parse(b.created_at) - Date.parse(a.created_at));
        const pageSize = positiveInteger(context.query, 'page_size');
        const page = positiveInteger(context.query, 'page') ?? 1;
        return ok(pageSize === undefined ? rows : rows.slice((page - 1) * pageSize, page * pageSize));
      },
    },
    operations.create(
      '/cash',
      (body, tenantId) => {
        const stationId = nullableText(body, 'station_id') ?? null;
        if (
          stationId !== null &&
          !club.state.stations.some((row) => row.tenant_id === tenantId && row.id === stationId)
        ) {
          throw unprocessable(`Unknown station '${stationId}'`);
        }
        return {
          id: randomUUID(),
          tenant_id: tenantId,
          station_id: stationId,
          operator_id: requiredText(body, 'operator_id'),
          type: oneOf(CASH_OPERATION_TYPES, body, 'type') ?? missingField('type'),
          amount: amountText(body),
          currency: currency(body),
          note: nullableText(body, 'note') ?? null,
          created_at: iso(Date.now()),
        };
      },
      { otherTenant: 'Cannot record an operation for another tenant' },
    ),
  ];
}

/** Money is kept to the cent, as the text the console shows unchanged. */
function amountText(body: JsonObject): string {
  const value = body.amount;
  if (value === undefined || value === null) missingField('amount');
  if (typeof value !== 'number' || !Number.isFinite(value) || value < 0.01)
    throw unprocessable("Field 'amount' must be a number of at least 0.01");
  return value.toFixed(2);
}

function currency(body: JsonObject): string {
  const value = requiredText(body, 'currency');
  if (!CURRENCY.test(value)) throw unprocessable("Field 'currency' must be a three-letter currency code");
  return value;
}

function missingField(key: string): never {
  throw unprocessable(`Field '${key}' is required`);
}
