import { invokeShellCommand, shellBridge } from './core';

export interface ShellEvent<T> {
  event: string;
  payload: T;
}

// Subscriptions take events sent to any window: only window "main" shows the console.
const ANY_WINDOW = { kind: 'Any' };

/** Subscribes to a named shell event; resolves with the operation that ends the subscription. */
export async function listenShellEvent<T>(
  event: string,
  handler: (event: ShellEvent<T>) => void,
): Promise<() => Promise<void>> {
  const bridge = shellBridge();
  if (bridge === undefined) throw new Error('not inside the desktop shell');
  const callback = bridge.registerCallback(handler as (event: unknown) => void);
  const subscription = await invokeShellCommand<number>('plugin:event|listen', {
    event,
    target: ANY_WINDOW,
    handler: callback,
  });
  return async () => {
    bridge.unregisterCallback(callback);
    await invokeShellCommand('plugin:event|unlisten', { event, eventId: subscription });
  };
}
