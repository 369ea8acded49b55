import { queryOptions } from '@tanstack/react-query';
import { reservationKeys } from './reservations.keys';
import { listReservations, type ReservationResponse } from './reservations.service';

/** A row of the club's list: pushed rows carry fewer fields than fetched ones, and may lack a start time. */
export type ReservationRow = Pick<
  ReservationResponse,
  'id' | 'user_id' | 'station_id' | 'group_id' | 'duration_minutes' | 'status'
> & { start_time: string | null };

export const reservationQueries = {
  club: (token?: string, tenantId?: string) =>
    queryOptions({
      queryKey: reservationKeys.club(tenantId),
      queryFn: (): Promise<ReservationRow[]> => listReservations(token, {}, tenantId),
    }),
  // The fetch asks for pending reservations only; a push brings every reservation.
  dashboard: (token?: string, tenantId?: string) =>
    queryOptions({
      queryKey: reservationKeys.dashboard(tenantId),
      queryFn: () => listReservations(token, { status: 'pending' }, tenantId),
    }),
};
