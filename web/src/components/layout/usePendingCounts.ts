import { skipToken, useQuery, type QueryClient } from '@tanstack/react-query';
import { orderQueries } from '../../services/orders.queries';
import { stationKeys } from '../../services/station.keys';
import { useAuth } from '../../shared/auth';

const ORDERS_REFETCH_MS = 60_000;
const ORDERS_REUSE_MS = 30_000;

const countPending = (stations: { status: string }[]) =>
  stations.filter((station) => station.status === 'pending').length;

/**
 * Pending stations in the cached station list. The menu only listens to the entry: the push
 * channel and the reservations page fill it, so the badge costs no request. The menu draws again
 * only when the count changes, not on every push of the floor.
 */
export function usePendingStationsCount(): number {
  const { tenantId } = useAuth();
  const { data } = useQuery<{ status: string }[], Error, number>({
    queryKey: stationKeys.club(tenantId),
    queryFn: skipToken,
    select: countPending,
  });
  return data ?? 0;
}

const pendingOrders = (token?: string, tenantId?: string) => ({
  ...orderQueries.pendingBadge(token, tenantId),
  staleTime: ORDERS_REUSE_MS,
});

/** Today's pending bar orders, asked for once a minute; a failed refetch keeps the last count. */
export function usePendingOrdersCount(): number {
  const { token, tenantId } = useAuth();
  const { data } = useQuery({
    ...pendingOrders(token, tenantId),
    enabled: Boolean(token),
    refetchInterval: ORDERS_REFETCH_MS,
  });
  return data?.length ?? 0;
}

/**
 * Asks for the badge's orders before the menu is drawn; the menu then takes the answer as its own.
 * A refusal is not asked again: the menu, once drawn, asks with the sign-in it then has.
 */
export function prefetchPendingOrders(client: QueryClient, token: string, tenantId?: string): void {
  void client.prefetchQuery({ ...pendingOrders(token, tenantId), retry: false });
}
