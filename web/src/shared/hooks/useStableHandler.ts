import { useCallback } from 'react';
import { useLatest } from './useLatest';

/**
 * A handler of one identity for the component's whole life that runs the handler of its latest
 * draw: what it is handed to can skip drawing again for it and still act on what is current.
 */
export function useStableHandler<Args extends unknown[], Result>(handler: (...args: Args) => Result) {
  const latest = useLatest(handler);
  return useCallback((...args: Args) => latest.current(...args), [latest]);
}
