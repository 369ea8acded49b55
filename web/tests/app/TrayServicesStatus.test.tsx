import { act, render, screen, within } from '@testing-library/react';
import { App as AntApp, ConfigProvider } from 'antd';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ServiceStatus } from '../../src/pages/startup/clubServices';
import { fakeShell, service } from '../startup/fakeShell';

const SUBSCRIPTION = 41;
const MIXED = [service('ZUNOClubPostgreSQL', true), service('ZUNOClubAPI', false), service('ZUNOClubWeb', true)];
const ALL_RUNNING = MIXED.map(({ name }) => service(name, true));

/** Lets pending promises and the given time pass. */
const settle = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));

/**
 * The shell as the tray's dialog meets it: the list command answers with the given lists in turn
 * (a rejection for `null`), and `trayAsks` delivers the tray's event to the page's subscription.
 */
function trayShell(...lists: (ServiceStatus[] | null)[]) {
  const list = vi.fn(async () => {
    const next = lists.length > 1 ? lists.shift()! : lists[0]!;
    if (next === null) throw new Error('Access is denied');
    return next;
  });
  const startService = vi.fn(async () => ({ success: true, message: '' }));
  const bridge = fakeShell({
    'plugin:event|listen': async () => SUBSCRIPTION,
    'plugin:event|unlisten': async () => null,
    get_all_services_status: list,
    start_service: startService,
  });
  const trayAsks = () =>
    act(() => {
      const [handler] = bridge.registerCallback.mock.calls.at(-1)!;
      handler({ event: 'show-services-status', id: SUBSCRIPTION, payload: null });
    });
  return { bridge, list, startService, trayAsks };
}

/** Mounts the dialog's listener beside a page, with the bridge in place (or none). */
async function mount(bridge: ReturnType<typeof fakeShell> | undefined) {
  vi.resetModules();
  if (bridge === undefined) delete window.__ZUNO_BRIDGE__;
  else window.__ZUNO_BRIDGE__ = bridge;
  const { TrayServicesStatus } = await import('../../src/app/TrayServicesStatus');
  const view = render(
    // Without motion a closed dialog leaves the page at once; jsdom never ends an animation.
    <ConfigProvider theme={{ token: { motion: false } }}>
      <AntApp>
        <p>the open page</p>
        <TrayServicesStatus />
      </AntApp>
    </ConfigProvider>,
  );
  await settle();
  return view;
}

const dialog = () => screen.queryByRole('dialog');
async function closeDialog() {
  act(() => within(dialog()!).getByRole('button', { name: 'Close' }).click());
  await settle();
}
const serviceRows = () =>
  within(dialog()!)
    .queryAllByRole('listitem')
    .map((item) => [
      item.querySelector('span > span:last-child')?.textContent,
      item.querySelector('.ant-tag')?.textContent,
    ]);
// Button names begin with their icon's label.
const startButton = () => within(dialog()!).queryByRole('button', { name: /Запустить сервисы$/ });

describe('TrayServicesStatus', () => {
  beforeEach(() => vi.useFakeTimers({ shouldAdvanceTime: false }));
  afterEach(() => {
    vi.useRealTimers();
    delete window.__ZUNO_BRIDGE__;
  });

  it("shows the services' states over the open page when the tray asks; closing leaves the page", async () => {
    const { bridge, list, trayAsks } = trayShell(MIXED);
    await mount(bridge);
    expect(bridge.invoke).toHaveBeenCalledWith('plugin:event|listen', {
      event: 'show-services-status',
      target: { kind: 'Any' },
      handler: 1,
    });
    expect(dialog()).toBeNull();
    expect(list).not.toHaveBeenCalled();

    trayAsks();
    expect(within(dialog()!).getByText('Проверка сервисов...')).toBeInTheDocument();
    await settle();
    expect(within(dialog()!).getByText('Статус сервисов')).toBeInTheDocument();
    expect(serviceRows()).toEqual([
      ['ZUNOClubPostgreSQL', 'Запущен'],
      ['ZUNOClubAPI', 'Остановлен'],
      ['ZUNOClubWeb', 'Запущен'],
    ]);
    expect(within(dialog()!).queryByText('Проверка сервисов...')).toBeNull();

    await closeDialog();
    expect(dialog()).toBeNull();
    expect(screen.getByText('the open page')).toBeInTheDocument();
  });

  it.each<[string, (ServiceStatus[] | null)[], boolean]>([
    ['one stopped', [MIXED], true],
    ['all running', [ALL_RUNNING], false],
    ['the list command failing', [null], true],
  ])('offers "Запустить сервисы" as the start-up page does: %s', async (_, lists, offered) => {
    const { bridge, trayAsks } = trayShell(...lists);
    await mount(bridge);
    trayAsks();
    await settle();
    expect(startButton() !== null).toBe(offered);
  });

  it('starts the three services in order, then reads the states again 3000 ms later', async () => {
    const { bridge, list, startService, trayAsks } = trayShell(MIXED, ALL_RUNNING);
    await mount(bridge);
    trayAsks();
    await settle();
    act(() => startButton()!.click());
    await settle();
    expect(startService.mock.calls).toEqual([
      [{ serviceName: 'ZUNOClubPostgreSQL' }],
      [{ serviceName: 'ZUNOClubAPI' }],
      [{ serviceName: 'ZUNOClubWeb' }],
    ]);
    // Nothing can be started twice while the services start.
    expect(startButton()).toBeNull();
    await settle(2999);
    expect(list).toHaveBeenCalledTimes(1);
    await settle(1);
    expect(list).toHaveBeenCalledTimes(2);
    expect(serviceRows().map(([, tag]) => tag)).toEqual(['Запущен', 'Запущен', 'Запущен']);
    expect(startButton()).toBeNull();
  });

  it('reads the states afresh each time the tray asks, also after the dialog was closed', async () => {
    const { bridge, list, trayAsks } = trayShell(MIXED, ALL_RUNNING);
    await mount(bridge);
    trayAsks();
    await settle();
    await closeDialog();
    trayAsks();
    await settle();
    expect(list).toHaveBeenCalledTimes(2);
    expect(serviceRows().map(([, tag]) => tag)).toEqual(['Запущен', 'Запущен', 'Запущен']);
  });

  it('releases its subscription when unmounted', async () => {
    const { bridge } = trayShell(MIXED);
    const view = await mount(bridge);
    view.unmount();
    await settle();
    expect(bridge.unregisterCallback).toHaveBeenCalledWith(1);
    expect(bridge.invoke).toHaveBeenLastCalledWith('plugin:event|unlisten', {
      event: 'show-services-status',
      eventId: SUBSCRIPTION,
    });
  });

  it('in a plain browser listens for nothing and shows nothing', async () => {
    const { container } = await mount(undefined);
    expect(container.textContent).toBe('the open page');
  });
});
