import { useEffect } from 'react';
import { useQueryClient, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { useAuth } from '../auth';
import { reservationKeys, sessionKeys, stationKeys } from '../queryKeys';
import { websocketService, type WebSocketUpdate } from '../../services/websocket.service';

export interface UseWebSocketOptions {
  enabled?: boolean;
}

type PushedList = keyof WebSocketUpdate['data'];

// Cache entries fed by the push channel, in the order they are written.
const PUSHED_ENTRIES: ReadonlyArray<readonly [(tenantId: string) => QueryKey, PushedList]> = [
  [stationKeys.dashboard, 'stations'],
  [stationKeys.club, 'stations'],
  [sessionKeys.club, 'sessions'],
  [reservationKeys.dashboard, 'reservations'],
  [reservationKeys.club, 'reservations'],
];

// Pushed lists replace the cached ones whole; anything that is not a list leaves its entry alone,
// so a malformed message cannot hand the pages something they cannot render.
function writePushedLists(queryClient: QueryClient, tenantId: string, message: WebSocketUpdate) {
  if (message?.type !== 'update' || !message.data) return;
  for (const [entry, list] of PUSHED_ENTRIES) {
    const rows = message.data[list];
    if (Array.isArray(rows)) queryClient.setQueryData(entry(tenantId), rows);
  }
}

export function useWebSocket({ enabled = true }: UseWebSocketOptions = {}): void {
  const { token, tenantId } = useAuth();
  const queryClient = useQueryClient();

  useEffect(() => {
    if (!enabled || !token || !tenantId) return;
    websocketService.connect(tenantId, token);
    const unsubscribe = websocketService.subscribe((message) => writePushedLists(queryClient, tenantId, message));
    return () => {
      unsubscribe();
      websocketService.disconnect();
    };
  }, [enabled, token, tenantId, queryClient]);
}
