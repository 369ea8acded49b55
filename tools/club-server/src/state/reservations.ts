import { DEMO_TENANT_ID, type ReservationUpdate } from './records.ts';
import { iso, minutesFrom } from './time.ts';

export interface Reservation {
  id: string;
  tenant_id: string;
  station_id: string | null;
  group_id: string | null;
  user_id: string;
  start_time: string;
  duration_minutes: number;
  status: string;
  deposit_amount: number | null;
  notes: string | null;
  created_at: string;
  cancelled_at: string | null;
  activated_at: string | null;
}

/** The push channel carries a reservation cut down to these fields. */
export const reservationUpdate = (reservation: Reservation): ReservationUpdate => ({
  id: reservation.id,
  user_id: reservation.user_id,
  station_id: reservation.station_id,
  group_id: reservation.group_id,
  start_time: reservation.start_time,
  duration_minutes: reservation.duration_minutes,
  status: reservation.status,
  tenant_id: reservation.tenant_id,
});

type ReservationSeed = [
  id: string,
  user: string,
  station: string | null,
  group: string | null,
  startInMinutes: number,
  minutes: number,
  status: string,
  deposit?: number,
  notes?: string,
];

/** Two pending, one confirmed, one completed yesterday and one cancelled today. */
export function seedReservations(now: number): Reservation[] {
  const seeds: ReservationSeed[] = [
    ['rsv-01', 'plr-aruzhan', 'st-04', null, 60, 120, 'pending', 2000, 'Придёт с другом'],
    ['rsv-02', 'plr-yerlan', null, 'grp-vip', 180, 180, 'pending'],
    ['rsv-03', 'plr-dana', 'st-01', null, 30, 60, 'confirmed', 1000],
    ['rsv-04', 'plr-timur', 'st-05', null, -60 * 26, 90, 'completed'],
    ['rsv-05', 'plr-aidar', null, 'grp-standard', -60 * 3, 60, 'cancelled'],
  ];
  return seeds.map(([id, user, station, group, startInMinutes, minutes, status, deposit, notes]) => {
    const start = minutesFrom(now, startInMinutes);
    return {
      id,
      tenant_id: DEMO_TENANT_ID,
      station_id: station,
      group_id: group,
      user_id: user,
      start_time: iso(start),
      duration_minutes: minutes,
      status,
      deposit_amount: deposit ?? null,
      notes: notes ?? null,
      created_at: iso(minutesFrom(Math.min(now, start), -60 * 24)),
      cancelled_at: status === 'cancelled' ? iso(minutesFrom(start, -30)) : null,
      activated_at: status === 'completed' ? iso(start) : null,
    };
  });
}
