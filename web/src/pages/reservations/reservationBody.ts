import type { Dayjs } from 'dayjs';
import type { ReservationCreateInput } from '../../services/reservations.service';

export interface ReservationFormValues {
  user_id: string;
  start_time: Dayjs;
  duration_minutes: number;
  station_id?: string | null;
  group_id?: string | null;
  deposit_amount?: number | null;
  notes?: string | null;
}

/** The create body: the picked moment in UTC, and null for every optional field left empty (a 0 deposit too). */
export function reservationBody(values: ReservationFormValues): ReservationCreateInput {
  return {
    user_id: values.user_id,
    start_time: values.start_time.toDate().toISOString(),
    duration_minutes: values.duration_minutes,
    station_id: values.station_id ?? null,
    group_id: values.group_id ?? null,
    deposit_amount: values.deposit_amount || null,
    notes: values.notes || null,
  };
}
