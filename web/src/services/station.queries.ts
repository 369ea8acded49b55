import { queryOptions } from '@tanstack/react-query';
import { getStation, listStations } from './station.service';
import { stationKeys } from './station.keys';

export const stationQueries = {
  club: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: stationKeys.club(tenantId), queryFn: () => listStations(token, {}, tenantId) }),
  list: (token: string | undefined, tenantId: string | undefined, filter: string) =>
    queryOptions({
      queryKey: stationKeys.list(tenantId, filter),
      queryFn: () => listStations(token, filter ? { status: filter } : {}, tenantId),
    }),
  // Asked for only while a station is selected.
  detail: (token: string | undefined, tenantId: string | undefined, stationId: string | null) =>
    queryOptions({ queryKey: stationKeys.detail(stationId), queryFn: () => getStation(stationId!, token, tenantId) }),
  dashboard: (token?: string, tenantId?: string) =>
    queryOptions({
      queryKey: stationKeys.dashboard(tenantId),
      queryFn: () => listStations(token, undefined, tenantId),
    }),
  cashPicker: (token?: string, tenantId?: string) =>
    queryOptions({ queryKey: stationKeys.cashPicker(tenantId), queryFn: () => listStations(token, {}, tenantId) }),
};
