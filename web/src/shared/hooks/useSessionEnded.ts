import { useSyncExternalStore } from 'react';
import { hasSessionEnded, subscribeSessionEnd } from '../api';

/** True once the server has refused the sign-in: the console is on its way to the sign-in page. */
export function useSessionEnded(): boolean {
  return useSyncExternalStore(subscribeSessionEnd, hasSessionEnded);
}
