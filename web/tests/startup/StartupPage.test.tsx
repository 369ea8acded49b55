import { act, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { App as AntApp } from 'antd';
import { MemoryRouter, Route, Routes, useLocation, useNavigationType } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ApiHealth } from '../../src/pages/startup/apiHealth';
import type { ShellBridge } from '../../src/shared/bridge/core';
import { ALL_RUNNING, deferred, fakeShell, service } from './fakeShell';

vi.mock('../../src/pages/startup/apiHealth', () => ({ checkApiHealth: vi.fn() }));

const NO_REPLY = 'API сервер не отвечает. Убедитесь что ZUNO Club Server запущен.';
const INVALID_REPLY = 'API сервер вернул некорректный ответ. Убедитесь что ZUNO Club Server запущен.';

function Destination() {
  const location = useLocation();
  return <p data-testid="destination">{`${location.pathname} ${useNavigationType()}`}</p>;
}

/**
 * Loads the page afresh with the bridge in place (or none, as in a plain browser), since the bridge
 * is looked for when its module loads; the health check answers as given.
 */
async function openPage(bridge: ShellBridge | undefined, ...answers: (ApiHealth | Promise<ApiHealth>)[]) {
  vi.resetModules();
  if (bridge === undefined) delete window.__ZUNO_BRIDGE__;
  else window.__ZUNO_BRIDGE__ = bridge;
  const { default: StartupPage } = await import('../../src/pages/startup/StartupPage');
  const { checkApiHealth } = await import('../../src/pages/startup/apiHealth');
  const health = vi.mocked(checkApiHealth);
  health.mockReset();
  for (const answer of answers) health.mockImplementationOnce(() => Promise.resolve(answer));
  render(
    <MemoryRouter initialEntries={['/startup']} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
      <AntApp>
        <Routes>
          <Route path="/startup" element={<StartupPage />} />
          <Route path="*" element={<Destination />} />
        </Routes>
      </AntApp>
    </MemoryRouter>,
  );
  await settle();
  return health;
}

/** Lets pending promises and the given time pass. */
const settle = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));

// Button names begin with their icon's label.
const button = (name: string) => screen.queryByRole('button', { name: new RegExp(`${name}$`) });
const buttonTexts = () => screen.queryAllByRole('button').map((item) => item.textContent);
const serviceRows = () =>
  screen
    .queryAllByRole('listitem')
    .map((item) => [
      item.querySelector('span > span:last-child')?.textContent,
      item.querySelector('.ant-tag')?.textContent,
    ]);
const progress = () => screen.queryByRole('progressbar')?.getAttribute('aria-valuenow');
const apiRow = () => screen.getByText('API Сервер').closest('div')!.parentElement!;

describe('StartupPage', () => {
  beforeEach(() => vi.useFakeTimers({ shouldAdvanceTime: false }));
  afterEach(() => {
    vi.useRealTimers();
    delete window.__ZUNO_BRIDGE__;
  });

  it.each([
    ['in a plain browser', undefined],
    ['inside the shell', fakeShell({ get_all_services_status: async () => ALL_RUNNING })],
  ])('%s a healthy API leads to "/login" 500 ms later, replacing the start-up page', async (_, bridge) => {
    const health = await openPage(bridge, 'healthy');
    expect(screen.getByText('Готово к работе')).toBeInTheDocument();
    expect(within(apiRow()).getByText('Готов')).toBeInTheDocument();
    expect(buttonTexts()).toEqual([]);
    await settle(499);
    expect(screen.queryByTestId('destination')).toBeNull();
    await settle(1);
    expect(screen.getByTestId('destination')).toHaveTextContent('/login REPLACE');
    expect(health).toHaveBeenCalledTimes(1);
  });

  it.each<[string, ShellBridge | undefined, ApiHealth, string, string[][], string[]]>([
    ['a plain browser, API down', undefined, 'no-reply', NO_REPLY, [], ['Повторить проверку']],
    [
      'the shell whose list fails, API down',
      fakeShell({ get_all_services_status: () => Promise.reject('Service Control Manager unavailable') }),
      'no-reply',
      NO_REPLY,
      [],
      ['Запустить сервисы', 'Повторить проверку'],
    ],
    [
      'the shell with a stopped and a failed service, API answering badly',
      fakeShell({
        get_all_services_status: async () => [
          service('ZUNOClubPostgreSQL', true),
          service('ZUNOClubAPI', false, "Error: Failed to open service 'ZUNOClubAPI'"),
          service('ZUNOClubWeb', false),
        ],
      }),
      'invalid-reply',
      INVALID_REPLY,
      [
        ['ZUNOClubPostgreSQL', 'Запущен'],
        ['ZUNOClubAPI', 'Остановлен'],
        ['ZUNOClubWeb', 'Остановлен'],
      ],
      ['Запустить сервисы', 'Повторить проверку'],
    ],
    [
      'the shell with every service running, API down',
      fakeShell({ get_all_services_status: async () => ALL_RUNNING }),
      'no-reply',
      NO_REPLY,
      [
        ['ZUNOClubPostgreSQL', 'Запущен'],
        ['ZUNOClubAPI', 'Запущен'],
        ['ZUNOClubWeb', 'Запущен'],
      ],
      ['Повторить проверку'],
    ],
  ])('%s: the error, the service rows and the buttons', async (_, bridge, answer, errorText, rows, buttons) => {
    await openPage(bridge, answer);
    expect(screen.getByText('Ошибка подключения')).toBeInTheDocument();
    expect(screen.getByRole('alert')).toHaveTextContent(errorText);
    expect(within(apiRow()).getByText('Недоступен')).toBeInTheDocument();
    expect(serviceRows()).toEqual(rows);
    expect(buttonTexts()).toEqual(buttons);
    expect(screen.queryByRole('progressbar')).toBeNull();
    await settle(1000);
    expect(screen.queryByTestId('destination')).toBeNull();
  });

  it.each([
    // Inside the shell the steps wait for the list command, then for the health check.
    ['inside the shell', true, ['30', '60']],
    ['in a plain browser', false, ['60']],
  ])('%s the progress moves through its steps while checking', async (_, inShell, steps) => {
    const list = deferred<unknown>();
    const answer = deferred<ApiHealth>();
    const bridge = inShell ? fakeShell({ get_all_services_status: () => list.promise }) : undefined;
    await openPage(bridge, answer.promise);
    const seen = [progress()];
    if (inShell) {
      expect(screen.getAllByText('Проверка сервисов...')).toHaveLength(2);
      list.resolve(ALL_RUNNING);
      await settle();
      seen.push(progress());
      expect(screen.getByText('Проверка API...')).toBeInTheDocument();
    }
    expect(seen).toEqual(steps);
    expect(within(apiRow()).getByText('Проверка...')).toBeInTheDocument();
    expect(buttonTexts()).toEqual([]);
    answer.resolve('no-reply');
    await settle();
    expect(screen.getByRole('alert')).toHaveTextContent(NO_REPLY);
  });

  it('a failed list command on a later check keeps the list shown before', async () => {
    const list = vi
      .fn<() => Promise<unknown>>()
      .mockResolvedValueOnce([service('ZUNOClubPostgreSQL', false)])
      .mockRejectedValueOnce('Access is denied');
    const health = await openPage(fakeShell({ get_all_services_status: list }), 'no-reply', 'no-reply');
    vi.useRealTimers();
    await userEvent.click(button('Повторить проверку')!);
    expect(list).toHaveBeenCalledTimes(2);
    expect(health).toHaveBeenCalledTimes(2);
    expect(serviceRows()).toEqual([['ZUNOClubPostgreSQL', 'Остановлен']]);
  });

  it('starts the three services one after the other, waits 3000 ms, then checks again', async () => {
    const starts = [deferred<unknown>(), deferred<unknown>(), deferred<unknown>()];
    let started = 0;
    const startService = vi.fn<(args: Record<string, unknown>) => Promise<unknown>>(() => starts[started++]!.promise);
    const list = vi.fn(async () => [service('ZUNOClubAPI', false)]);
    const health = await openPage(
      fakeShell({ get_all_services_status: list, start_service: startService }),
      'no-reply',
    );
    act(() => button('Запустить сервисы')!.click());
    await settle();

    // Each start waits for the one before it; a failed start does not stop the next one.
    expect(startService.mock.calls).toEqual([[{ serviceName: 'ZUNOClubPostgreSQL' }]]);
    starts[0]!.reject('Access is denied');
    await settle();
    expect(startService.mock.calls).toEqual([
      [{ serviceName: 'ZUNOClubPostgreSQL' }],
      [{ serviceName: 'ZUNOClubAPI' }],
    ]);
    starts[1]!.resolve({ success: false, message: 'refused' });
    await settle();
    expect(startService).toHaveBeenCalledTimes(3);
    expect(startService).toHaveBeenLastCalledWith({ serviceName: 'ZUNOClubWeb' });
    starts[2]!.resolve({ success: true, message: 'started' });

    // Through the wait the page stays in its checking state with the last progress.
    await settle(2999);
    expect(list).toHaveBeenCalledTimes(1);
    expect(progress()).toBe('100');
    expect(screen.getByText('Готово!')).toBeInTheDocument();
    expect(screen.getByText('Проверка сервисов...')).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(buttonTexts()).toEqual([]);

    health.mockResolvedValueOnce('healthy');
    await settle(1);
    expect(list).toHaveBeenCalledTimes(2);
    expect(health).toHaveBeenCalledTimes(2);
    expect(screen.getByText('Готово к работе')).toBeInTheDocument();
    await settle(500);
    expect(screen.getByTestId('destination')).toHaveTextContent('/login REPLACE');
  });
});
