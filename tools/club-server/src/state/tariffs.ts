import { DEMO_TENANT_ID } from './records.ts';

export interface Tariff {
  id: string;
  tenant_id: string;
  name: string;
  price_per_minute: number;
  description?: string | null;
  is_vip: boolean;
  is_active: boolean;
}

export interface TariffTimeSlot {
  id: string;
  tariff_id: string;
  name: string;
  start_time: string;
  end_time: string;
  price_per_minute: number;
  is_active: boolean;
}

const tariff = (
  id: string,
  name: string,
  price: number,
  description: string | undefined,
  isVip: boolean,
  isActive: boolean,
): Tariff => ({
  id,
  tenant_id: DEMO_TENANT_ID,
  name,
  price_per_minute: price,
  ...(description === undefined ? {} : { description }),
  is_vip: isVip,
  is_active: isActive,
});

export function seedTariffs(): Tariff[] {
  return [
    tariff('trf-standard', 'Стандарт', 10, 'Обычный зал, любое время', false, true),
    tariff('trf-night', 'Ночной', 5, 'С 23:00 до 07:00', false, true),
    tariff('trf-vip', 'VIP', 15, 'VIP-зал с креслами и топовым железом', true, true),
    tariff('trf-student', 'Студенческий', 7, undefined, false, false),
  ];
}

/**
 * A long price list for measuring the console: `count` tariffs, every third VIP, every fourth
 * switched off, every fifth without a description.
 */
export function manyTariffs(count: number): Tariff[] {
  const digits = String(count).length;
  return Array.from({ length: count }, (_, i) => {
    const number = String(i + 1).padStart(digits, '0');
    const description = i % 5 === 4 ? undefined : `Тариф ${number}: зал, время и цена`;
    return tariff(`trf-${number}`, `Тариф ${number}`, 5 + (i % 20), description, i % 3 === 2, i % 4 !== 3);
  });
}

export function seedTimeSlots(): TariffTimeSlot[] {
  return [
    {
      id: 'slot-night',
      tariff_id: 'trf-standard',
      name: 'Ночь',
      start_time: '23:00',
      end_time: '07:00',
      price_per_minute: 5,
      is_active: true,
    },
  ];
}
