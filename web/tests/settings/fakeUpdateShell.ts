import { vi } from 'vitest';
import type { ShellBridge, ShellPlatform } from '../../src/shared/bridge/core';

/**
 * A stand-in for the shell's injected object as far as event subscriptions go: it keeps each
 * registered handler with the event it was subscribed to, delivers emitted events to the handlers
 * still registered, and answers a subscription of a refused event with the shell's error text.
 * With `held`, each subscription waits until `answerNext` lets it through. The command that starts
 * a check is answered by `checkUpdate` (by default: the outcome comes within 120 s).
 */
export function fakeUpdateShell({
  refuse,
  held = false,
  platform = 'windows',
  checkUpdate = async () => ({ timeLimitSeconds: 120 }),
}: {
  refuse?: string;
  held?: boolean;
  platform?: ShellPlatform;
  checkUpdate?: () => Promise<unknown>;
} = {}) {
  const handlers = new Map<number, (event: unknown) => void>();
  const subscribedTo = new Map<number, string>();
  const waiting: (() => void)[] = [];
  let nextCallback = 1;
  let nextSubscription = 100;

  const listen = async ({ event, handler }: Record<string, unknown>) => {
    if (held) await new Promise<void>((resolve) => waiting.push(resolve));
    if (event === refuse) throw 'Command plugin:event|listen not allowed by ACL';
    subscribedTo.set(handler as number, event as string);
    return nextSubscription++;
  };

  const bridge = {
    platform,
    invoke: vi.fn(async (command: string, args: Record<string, unknown>) => {
      if (command === 'plugin:event|listen') return listen(args);
      if (command === 'plugin:event|unlisten') return null;
      if (command === 'check_update') return checkUpdate();
      throw `Command ${command} not found`;
    }),
    registerCallback: vi.fn((handler: (event: unknown) => void) => {
      handlers.set(nextCallback, handler);
      return nextCallback++;
    }),
    unregisterCallback: vi.fn((id: number) => void handlers.delete(id)),
  } satisfies ShellBridge;

  return {
    bridge,
    /** The events subscribed to, in the order the subscriptions were asked for. */
    listened: () =>
      bridge.invoke.mock.calls.filter(([command]) => command === 'plugin:event|listen').map(([, args]) => args.event),
    unlistened: () =>
      bridge.invoke.mock.calls.filter(([command]) => command === 'plugin:event|unlisten').map(([, args]) => args.event),
    emit(event: string, payload: unknown) {
      for (const [id, handler] of handlers) if (subscribedTo.get(id) === event) handler({ event, payload });
    },
    answerNext: () => waiting.shift()?.(),
    /** How many checks the page asked the shell for. */
    checksAsked: () => bridge.invoke.mock.calls.filter(([command]) => command === 'check_update').length,
  };
}
