import { DEMO_TENANT_ID } from './records.ts';
import { iso, minutesFrom } from './time.ts';

export const MEMBERSHIP_STATUSES = ['active', 'expired', 'cancelled', 'suspended'] as const;

export interface Membership {
  id: string;
  tenant_id: string;
  user_id: string;
  tariff_id: string;
  tariff_name: string;
  purchased_at: string;
  expires_at: string;
  remaining_minutes: number | null;
  total_minutes: number | null;
  status: string;
  price_paid: number;
  notes: string | null;
  cancelled_at: string | null;
}

const DAY_MINUTES = 60 * 24;

/** One membership of every status, newest purchase first. */
export function seedMemberships(now: number): Membership[] {
  const membership = (
    id: string,
    user: string,
    tariff: [id: string, name: string],
    purchasedDaysAgo: number,
    days: number,
    minutes: [remaining: number | null, total: number | null],
    status: string,
    price: number,
  ): Membership => {
    const purchased = minutesFrom(now, -purchasedDaysAgo * DAY_MINUTES);
    return {
      id,
      tenant_id: DEMO_TENANT_ID,
      user_id: user,
      tariff_id: tariff[0],
      tariff_name: tariff[1],
      purchased_at: iso(purchased),
      expires_at: iso(minutesFrom(purchased, days * DAY_MINUTES)),
      remaining_minutes: minutes[0],
      total_minutes: minutes[1],
      status,
      price_paid: price,
      notes: null,
      cancelled_at: status === 'cancelled' ? iso(minutesFrom(purchased, DAY_MINUTES)) : null,
    };
  };
  return [
    membership('mbr-01', 'plr-aidar-7f3c', ['trf-standard', 'Monthly Standard'], 3, 30, [300, 600], 'active', 15000),
    membership('mbr-02', 'plr-dana-41b2', ['trf-vip', 'Weekly VIP Pass'], 5, 7, [null, null], 'active', 9000),
    membership('mbr-03', 'plr-timur-c90e', ['trf-night', 'Night Pack'], 40, 30, [0, 480], 'expired', 6000),
    membership(
      'mbr-04',
      'plr-yerlan-5d10',
      ['trf-standard', 'Monthly Standard'],
      12,
      30,
      [600, 600],
      'cancelled',
      15000,
    ),
    membership('mbr-05', 'plr-aruzhan-e2a7', ['trf-vip', 'Monthly VIP'], 20, 30, [120, 900], 'suspended', 24000),
  ];
}
