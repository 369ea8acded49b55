import type { ClubState } from '../state/club.ts';
import type { PlaySession, SessionUpdate, StationResponse } from '../state/records.ts';
import { reservationUpdate } from '../state/reservations.ts';

/** The push message: the tenant's current lists, each row cut down to the fields the channel carries. */
export function updateMessage(state: ClubState, tenantId: string) {
  const ofTenant = <T extends { tenant_id: string }>(rows: T[]) => rows.filter((row) => row.tenant_id === tenantId);
  return {
    type: 'update',
    data: {
      stations: ofTenant(state.stations).map(stationUpdate),
      sessions: ofTenant(state.sessions).map(sessionUpdate),
      reservations: ofTenant(state.reservations).map(reservationUpdate),
    },
  };
}

const sessionUpdate = (session: PlaySession): SessionUpdate => ({
  id: session.id,
  station_id: session.station_id,
  user_id: session.user_id,
  status: session.status,
  start_time: session.start_time,
  end_time: session.end_time,
  amount_charged: session.amount_charged,
  tenant_id: session.tenant_id,
});

const stationUpdate = (station: StationResponse) => ({
  id: station.id,
  name: station.name,
  hostname: station.hostname,
  status: station.status,
  group_id: station.group_id,
  last_seen_at: station.last_seen_at,
  tenant_id: station.tenant_id,
});
