import type { QueryClient } from '@tanstack/react-query';
import { prefetchPendingOrders } from '../components/layout/usePendingCounts';
import { decodeToken, readStoredSignIn } from '../shared/auth';
import { currentPath } from '../shared/pageLocation';
import { isPublicPath } from './routes';

/**
 * A stored sign-in opens the frame, which takes a while to draw: its first request goes out at the
 * start instead, so that a sign-in the server no longer takes is refused that much sooner.
 */
export function askFrameDataEarly(client: QueryClient): void {
  const stored = readStoredSignIn();
  if (stored === null || stored.changeDue || isPublicPath(currentPath())) return;
  prefetchPendingOrders(client, stored.token, decodeToken(stored.token)?.tenant_id);
}
