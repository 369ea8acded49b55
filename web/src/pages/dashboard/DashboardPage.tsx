import { keepPreviousData, useQuery } from '@tanstack/react-query';
import dayjs from 'dayjs';
import relativeTime from 'dayjs/plugin/relativeTime';
import { memo, useCallback, useDeferredValue, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { orderQueries } from '../../services/orders.queries';
import { pcGroupQueries } from '../../services/pcgroups.queries';
import { reservationQueries } from '../../services/reservations.queries';
import { sessionQueries } from '../../services/sessions.queries';
import type { Station } from '../../services/station.service';
import { stationQueries } from '../../services/station.queries';
import { useAuth } from '../../shared/auth';
import { useStableHandler } from '../../shared/hooks/useStableHandler';
import { DashboardAlerts } from './DashboardAlerts';
import { DashboardHeader } from './DashboardHeader';
import { FigureCards } from './FigureCards';
import { MessageDialog } from './MessageDialog';
import { openOrders } from './openOrders';
import { OrdersWidget } from './OrdersWidget';
import { StationDrawer } from './StationDrawer';
import { StationMap } from './StationMap';
import { countStations } from './stationFigures';
import { buildStationMap } from './stationMap';

// This page shows Russian relative times from the moment it is first loaded, whatever the UI language.
dayjs.extend(relativeTime);
dayjs.locale('ru');

const FLOOR_REFRESH_MS = 30_000;
const ORDERS_REFRESH_MS = 15_000;

interface FloorMapProps {
  stations: unknown;
  groups: unknown;
  search: string;
  onOpen: (station: Station) => void;
}

/**
 * The map follows the list in an interruptible draw of its own: a push that recolours a thousand
 * tiles never holds the page for long, the figures above it change at once, and the late draw is
 * the map's alone rather than the whole page's again.
 */
const FloorMap = memo(function FloorMap({ stations, groups, search, onOpen }: FloorMapProps) {
  const floor = useDeferredValue(stations);
  const map = useMemo(() => buildStationMap(floor, groups, search), [floor, groups, search]);
  return <StationMap groups={map} searching={search !== ''} onOpen={onOpen} />;
});

export default function DashboardPage() {
  // The texts are fixed; the language only makes the page draw again.
  useTranslation();
  const { token, tenantId, username } = useAuth();
  const [search, setSearch] = useState('');
  const [selected, setSelected] = useState<Station | null>(null);
  const [drawerOpen, setDrawerOpen] = useState(false);
  const [messageFor, setMessageFor] = useState<Station | null>(null);

  // The push channel overwrites the station and reservation entries between fetches. The page draws
  // again once per fetch of the floor, changed or not, which keeps its clock and the orders' ages
  // current; only the refresh button's icon follows the fetch itself.
  const floorQuery = useMemo(() => stationQueries.dashboard(token, tenantId), [token, tenantId]);
  const stations = useQuery({
    ...floorQuery,
    staleTime: Infinity,
    refetchInterval: FLOOR_REFRESH_MS,
    notifyOnChangeProps: ['data', 'dataUpdatedAt'],
  });
  const groups = useQuery({ ...pcGroupQueries.dashboard(token, tenantId), placeholderData: keepPreviousData });
  const reservations = useQuery({ ...reservationQueries.dashboard(token, tenantId), staleTime: Infinity });
  const stats = useQuery({ ...sessionQueries.dashboardStats(token, tenantId), refetchInterval: FLOOR_REFRESH_MS });
  const orders = useQuery({ ...orderQueries.dashboard(token, tenantId), refetchInterval: ORDERS_REFRESH_MS });

  const figures = useMemo(() => countStations(stations.data, reservations.data), [stations.data, reservations.data]);

  // The same handlers on every draw, so that the map, the drawer and the dialog need not draw again for them.
  const openStation = useCallback((station: Station) => {
    setSelected(station);
    setDrawerOpen(true);
  }, []);
  const closeDrawer = useCallback(() => setDrawerOpen(false), []);
  const closeMessage = useCallback(() => setMessageFor(null), []);
  const refreshFloor = useStableHandler(() => void stations.refetch());

  return (
    <div style={{ padding: 16, background: '#0a0a0f', minHeight: '100vh' }}>
      <DashboardHeader
        subtitle={`${dayjs().format('DD.MM.YYYY HH:mm')} • ${username ?? ''}`}
        search={search}
        onSearch={setSearch}
        floorKey={floorQuery.queryKey}
        onRefresh={refreshFloor}
      />
      <DashboardAlerts figures={figures} />
      <FigureCards
        figures={figures}
        activeSessions={stats.data?.sessions?.active_sessions ?? 0}
        revenueToday={stats.data?.sessions?.revenue_today ?? 0}
      />
      <OrdersWidget orders={openOrders(orders.data)} />
      <FloorMap stations={stations.data} groups={groups.data} search={search} onOpen={openStation} />
      <StationDrawer station={selected} open={drawerOpen} onClose={closeDrawer} onMessage={setMessageFor} />
      <MessageDialog station={messageFor} onClose={closeMessage} />
    </div>
  );
}
