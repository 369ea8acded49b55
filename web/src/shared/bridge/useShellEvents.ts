import { useEffect } from 'react';
import { isDesktopShell } from './core';
import { listenShellEvent } from './event';

/** A shell event's name and what to do with its payload. */
export type ShellEventHandler = readonly [event: string, handler: (payload: never) => void];

/**
 * Listens to the shell's events while the component is shown (nothing outside the desktop shell).
 * The subscriptions are made one after the other, so a failed one leaves the earlier ones standing,
 * and one that is answered after the component has gone is ended at once. `handlers` must keep its
 * identity between draws, or the subscriptions are made anew.
 */
export function useShellEvents(handlers: readonly ShellEventHandler[], failure: string) {
  useEffect(() => {
    if (!isDesktopShell) return;
    let left = false;
    const releases: (() => Promise<void>)[] = [];
    const release = (unlisten: () => Promise<void>) => void unlisten().catch(() => undefined);
    void (async () => {
      try {
        for (const [event, handler] of handlers) {
          const unlisten = await listenShellEvent<never>(event, ({ payload }) => handler(payload));
          if (left) return release(unlisten);
          releases.push(unlisten);
        }
      } catch (error) {
        console.error(failure, error);
      }
    })();
    return () => {
      left = true;
      releases.forEach(release);
    };
  }, [handlers, failure]);
}
