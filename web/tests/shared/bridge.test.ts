import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ShellBridge } from '../../src/shared/bridge/core';

// The bridge is looked for once, when the module loads, as the shell places it before any script runs.
async function loadBridgeModules(bridge: ShellBridge | undefined) {
  vi.resetModules();
  window.__ZUNO_BRIDGE__ = bridge;
  return { core: await import('../../src/shared/bridge/core'), event: await import('../../src/shared/bridge/event') };
}

function fakeBridge() {
  const handlers = new Map<number, (event: unknown) => void>();
  let next = 7;
  const bridge = {
    platform: 'linux' as const,
    handlers,
    invoke: vi.fn(async (command: string) => (command === 'plugin:event|listen' ? 42 : { ok: command })),
    registerCallback: vi.fn((handler: (event: unknown) => void) => {
      handlers.set(next, handler);
      return next++;
    }),
    unregisterCallback: vi.fn((id: number) => void handlers.delete(id)),
  };
  return bridge;
}

describe('shell bridge, page side', () => {
  afterEach(() => {
    delete window.__ZUNO_BRIDGE__;
  });

  it('in a plain browser there is no shell, and commands and subscriptions are refused', async () => {
    const { core, event } = await loadBridgeModules(undefined);
    expect(core.isDesktopShell).toBe(false);
    expect(core.shellPlatform).toBeUndefined();
    await expect(core.invokeShellCommand('get_all_services_status')).rejects.toThrow();
    await expect(event.listenShellEvent('update-available', () => undefined)).rejects.toThrow();
  });

  it('inside the shell a command goes to the bridge with its argument object and returns its reply', async () => {
    const bridge = fakeBridge();
    const { core } = await loadBridgeModules(bridge);
    expect(core.isDesktopShell).toBe(true);
    expect(core.shellPlatform).toBe('linux');
    await expect(core.invokeShellCommand('start_service', { serviceName: 'ZUNOClubAPI' })).resolves.toEqual({
      ok: 'start_service',
    });
    await core.invokeShellCommand('get_all_services_status');
    expect(bridge.invoke.mock.calls).toEqual([
      ['start_service', { serviceName: 'ZUNOClubAPI' }],
      ['get_all_services_status', {}],
    ]);
  });

  it('a subscription registers the handler, listens for any window, and its release undoes both', async () => {
    const bridge = fakeBridge();
    const { event } = await loadBridgeModules(bridge);
    const handler = vi.fn();
    const unlisten = await event.listenShellEvent('update-progress', handler);
    expect(bridge.invoke).toHaveBeenLastCalledWith('plugin:event|listen', {
      event: 'update-progress',
      target: { kind: 'Any' },
      handler: 7,
    });

    bridge.handlers.get(7)?.({ event: 'update-progress', payload: 40 });
    expect(handler).toHaveBeenCalledWith({ event: 'update-progress', payload: 40 });

    await unlisten();
    expect(bridge.handlers.size).toBe(0);
    expect(bridge.invoke).toHaveBeenLastCalledWith('plugin:event|unlisten', { event: 'update-progress', eventId: 42 });
  });
});
