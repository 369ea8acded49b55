import { randomUUID } from 'node:crypto';
import { unprocessable } from '../http/errors.ts';
import {
  applyPatch,
  jsonObject,
  nullableText,
  optionalBoolean,
  optionalText,
  requiredNumber,
  requiredText,
  type JsonObject,
} from '../http/fields.ts';
import { created, ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import type { TariffTimeSlot } from '../state/tariffs.ts';
import type { ApiRoute } from './context.ts';
import { tenantRecords } from './tenantRecords.ts';

const TIME_OF_DAY = /^([01][0-9]|2[0-3]):[0-5][0-9]$/;
const MINIMUM_PRICE = 1;

export function tariffRoutes(club: Club): ApiRoute[] {
  const tariffs = tenantRecords(club, { noun: 'Tariff', rows: (state) => state.tariffs });

  return [
    {
      method: 'GET',
      path: '/tariffs',
      access: 'tenant',
      handler: (context) => ok(tariffs.of(context)),
    },
    tariffs.create('/tariffs', (body, tenantId) => {
      const description = nullableText(body, 'description');
      return {
        id: randomUUID(),
        tenant_id: tenantId,
        name: requiredText(body, 'name'),
        price_per_minute: requiredNumber(body, 'price_per_minute', MINIMUM_PRICE),
        ...(description === undefined ? {} : { description }),
        is_vip: optionalBoolean(body, 'is_vip') ?? false,
        is_active: true,
      };
    }),
    tariffs.update('PATCH', '/tariffs/:id', (row, body) => {
      applyPatch(row, {
        name: optionalText(body, 'name'),
        price_per_minute: optionalPrice(body),
        description: nullableText(body, 'description'),
        is_vip: optionalBoolean(body, 'is_vip'),
        is_active: optionalBoolean(body, 'is_active'),
      });
    }),
    tariffs.remove('DELETE', '/tariffs/:id', (row) => {
      club.state.timeSlots = club.state.timeSlots.filter((slot) => slot.tariff_id !== row.id);
    }),
    {
      method: 'POST',
      path: '/tariffs/:id/time-slots',
      access: 'tenant',
      handler: async (context, { id }) => {
        const row = tariffs.get(context, id);
        const body = jsonObject(await context.readBody());
        const slot: TariffTimeSlot = {
          id: randomUUID(),
          tariff_id: row.id,
          name: requiredText(body, 'name'),
          start_time: timeOfDay(body, 'start_time'),
          end_time: timeOfDay(body, 'end_time'),
          price_per_minute: requiredNumber(body, 'price_per_minute', MINIMUM_PRICE),
          is_active: true,
        };
        club.state.timeSlots.push(slot);
        return created(slot);
      },
    },
  ];
}

const optionalPrice = (body: JsonObject) =>
  body.price_per_minute === undefined ? undefined : requiredNumber(body, 'price_per_minute', MINIMUM_PRICE);

/** An end before the start is a slot across midnight, so any two times of day make a slot. */
function timeOfDay(body: JsonObject, key: string): string {
  const value = requiredText(body, key);
  if (!TIME_OF_DAY.test(value)) throw unprocessable(`Field '${key}' must be a time of day HH:MM`);
  return value;
}
