import dayjs, { type Dayjs } from 'dayjs';
import type { MembershipCreateInput } from '../../services/memberships.service';
import { formatDate } from '../../shared/format';

export interface MembershipFormValues {
  user_id: string;
  tariff_id: string;
  tariff_name: string;
  expires_at: Dayjs;
  price_paid: number;
  total_minutes?: number | null;
  remaining_minutes?: number | null;
  notes?: string;
}

/**
 * The create body as typed. An empty minute field (0 included) means no limit for the total and
 * "the same as the total" for what remains.
 */
export function membershipInput(values: MembershipFormValues): MembershipCreateInput {
  const totalMinutes = values.total_minutes || null;
  return {
    user_id: values.user_id,
    tariff_id: values.tariff_id,
    tariff_name: values.tariff_name,
    expires_at: values.expires_at.toISOString(),
    price_paid: values.price_paid,
    total_minutes: totalMinutes,
    remaining_minutes: values.remaining_minutes || totalMinutes,
    notes: values.notes || null,
  };
}

/** Days whose value lies before now, so today is never offered and tomorrow is the first choice. */
export const isPastDay = (day: Dayjs) => day.isBefore(dayjs());

export const formatDay = (time: unknown) => formatDate(time, 'DD MMM YYYY');

/** What remains of the minutes, or "Unlimited" without a limit. */
export const minutesText = ({
  remaining_minutes,
  total_minutes,
}: {
  remaining_minutes: number | null;
  total_minutes: number | null;
}) => (remaining_minutes === null ? 'Unlimited' : `${remaining_minutes} / ${total_minutes ?? 0}`);
