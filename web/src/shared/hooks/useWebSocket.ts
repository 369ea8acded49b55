import { useEffect } from 'react';
import { useQueryClient, type QueryClient, type QueryKey } from '@tanstack/react-query';
import { useAuth } from '../auth';
import { reservationKeys } from '../../services/reservations.keys';
import { sessionKeys } from '../../services/sessions.keys';
import { stationKeys } from '../../services/station.keys';
import { websocketService, type WebSocketUpdate } from '../../services/websocket.service';
import { isRecord, keptEntries } from '../listEntries';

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

const PUSHED_LISTS: readonly PushedList[] = ['stations', 'sessions', 'reservations'];

/** A pushed row the pages can key and find: a record with a text id; it may lack any other field. */
const isIdentifiedRow = (row: unknown): row is Record<string, unknown> =>
  isRecord(row) && typeof row.id === 'string' && row.id !== '';

/** The rows of a pushed list that the pages can key, or undefined when the list is no list. */
function identifiedRows(list: PushedList, rows: unknown): unknown[] | undefined {
  if (!Array.isArray(rows)) return undefined;
  return keptEntries(rows, isIdentifiedRow, (dropped) =>
    console.warn(`Push channel: dropped ${dropped} ${list} row(s) without an id`),
  );
}

// Pushed lists replace the cached ones whole; anything that is not a list leaves its entry alone,
// and rows the pages could not key (null, a text, a record without an id) are dropped from their
// list while the rest of the message is written, so a malformed message cannot hand the pages
// something they cannot render.
function writePushedLists(queryClient: QueryClient, tenantId: string, message: WebSocketUpdate) {
  if (message?.type !== 'update' || !message.data) return;
  const kept = new Map(PUSHED_LISTS.map((list) => [list, identifiedRows(list, message.data[list])]));
  for (const [entry, list] of PUSHED_ENTRIES) {
    const rows = kept.get(list);
    if (rows) queryClient.setQueryData(entry(tenantId), rows);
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
