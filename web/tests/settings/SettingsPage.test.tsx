import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import SettingsPage from '../../src/pages/settings/SettingsPage';
import type { ShellBridge } from '../../src/shared/bridge/core';
import { defaultSettings, STORAGE_KEY } from '../../src/services/settings.service';
import { renderPage } from '../pages/renderPage';
import { fakeUpdateShell } from './fakeUpdateShell';

const UPDATE_EVENTS = [
  'update-available',
  'update-downloading',
  'update-progress',
  'update-installing',
  'update-none',
  'update-error',
];
const FORM_INVALID = 'Проверьте правильность заполнения полей';
const UP_TO_DATE = 'У вас установлена последняя версия';
const CHECK_FAILED = 'Не удалось проверить обновления';

/**
 * Opens the page; inside the shell from modules loaded afresh with the bridge in place, since the
 * page looks for it when its module loads (the page imported above found none, as in a plain
 * browser). Resolves once the first read of the settings has finished.
 */
async function openPage(bridge?: ShellBridge) {
  let page = { default: SettingsPage, renderPage };
  if (bridge !== undefined) {
    vi.resetModules();
    window.__ZUNO_BRIDGE__ = bridge;
    page = { ...(await import('../../src/pages/settings/SettingsPage')), ...(await import('../pages/renderPage')) };
  }
  const view = page.renderPage('/settings', <page.default />);
  await screen.findByRole('button', { name: /Сохранить$/ });
  return view;
}

/** Lets pending work and, on the fake clock, the given time pass. */
const settle = (ms = 0) =>
  act(async () => {
    if (vi.isFakeTimers()) await vi.advanceTimersByTimeAsync(ms);
    else await new Promise((resolve) => setTimeout(resolve, ms));
  });
const stored = () => JSON.parse(localStorage.getItem(STORAGE_KEY) ?? 'null');
// Works with the fake clock as well as with the real one; keys follow each other without a pause.
const user = () =>
  userEvent.setup({ delay: null, advanceTimers: (ms) => vi.isFakeTimers() && vi.advanceTimersByTime(ms) });
// The fake clock is set going once the page shows, so that the page opens as usual.
const fakeClock = () => vi.useFakeTimers({ shouldAdvanceTime: false });
// A plain click is enough for a tab, and much cheaper than a pointer's whole path.
const openTab = async (label: string) => {
  fireEvent.click(screen.getByRole('tab', { name: new RegExp(`${label}$`) }));
  await settle();
};
const save = () => user().click(screen.getByRole('button', { name: /Сохранить$/ }));
const checkButton = () => screen.queryByRole('button', { name: /Проверить обновления$/ });
const toasts = () => [...document.querySelectorAll('.ant-message-notice')].map((notice) => notice.textContent);
const progressOf = (root: HTMLElement) => within(root).queryByRole('progressbar')?.getAttribute('aria-valuenow');
const updatesCard = () => screen.getByText('Обновления').closest<HTMLElement>('.ant-card')!;

afterEach(() => {
  delete window.__ZUNO_BRIDGE__;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('SettingsPage form', () => {
  it('with nothing stored shows every default, on every tab', async () => {
    await openPage();
    expect(screen.getByLabelText('Название клуба')).toHaveValue('ZUNO Club');
    expect(screen.getByText('Алматы (UTC+5)')).toBeInTheDocument();
    await openTab('Рабочее время');
    expect(screen.getByLabelText('Время открытия')).toHaveValue('09:00');
    expect(screen.getByLabelText('Время закрытия')).toHaveValue('23:00');
    for (const tab of ['Тарификация', 'Станции', 'Уведомления', 'Звуки', 'Печать', 'Безопасность', 'О программе'])
      await openTab(tab);
    expect(screen.getByText('Настройки безопасности доступны только администраторам')).toBeInTheDocument();
    expect(screen.getByLabelText('Порог офлайн (сек)')).toHaveValue('90');
  });

  it('shows what is stored, and the defaults when storage cannot be read', async () => {
    localStorage.setItem(
      STORAGE_KEY,
      JSON.stringify({ clubName: 'Neon Hall', workingHoursStart: '08:15', idleTimeoutMinutes: null }),
    );
    const view = await openPage();
    expect(screen.getByLabelText('Название клуба')).toHaveValue('Neon Hall');
    await openTab('Рабочее время');
    expect(screen.getByLabelText('Время открытия')).toHaveValue('08:15');
    expect(screen.getByLabelText('Таймаут бездействия (мин)')).toHaveValue('');
    view.unmount();

    const refused = new DOMException('denied', 'SecurityError');
    const read = Storage.prototype.getItem;
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(function (this: Storage, key) {
      if (key === STORAGE_KEY) throw refused;
      return read.call(this, key);
    });
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await openPage();
    expect(screen.getByLabelText('Название клуба')).toHaveValue('ZUNO Club');
    expect(log).toHaveBeenCalledWith('Failed to load settings:', refused);
  });

  it.each([
    ['an empty club name', 'Название клуба', '', 'Введите название'],
    ['an e-mail address that is not one', 'Email для уведомлений', 'not-an-address', 'Некорректный email'],
  ])('%s blocks saving with its message and the toast', async (_, label, text, fieldMessage) => {
    await openPage();
    await user().clear(screen.getByLabelText(label));
    if (text !== '') await user().type(screen.getByLabelText(label), text);
    await save();
    expect(await screen.findByText(fieldMessage)).toBeInTheDocument();
    await waitFor(() => expect(toasts()).toContain(FORM_INVALID));
    expect(localStorage.getItem(STORAGE_KEY)).toBeNull();
  });

  it('saves the whole form as edited: limits held, emptied numbers as null, times as "HH:mm"', async () => {
    localStorage.setItem(STORAGE_KEY, JSON.stringify({ legacyKey: 'kept' }));
    await openPage();
    await openTab('Станции');
    const threshold = screen.getByLabelText('Порог офлайн (сек)');
    await user().clear(threshold);
    await user().type(threshold, '500');
    const heartbeat = screen.getByLabelText('Интервал heartbeat (сек)');
    await user().clear(heartbeat);
    await user().type(heartbeat, '200');
    await openTab('Тарификация');
    await user().clear(screen.getByLabelText('Минимальная сессия (мин)'));
    await openTab('Рабочее время');
    const opening = screen.getByLabelText('Время открытия');
    await user().click(opening);
    await user().clear(opening);
    await user().type(opening, '10:30{Enter}');
    await openTab('Уведомления');
    await user().type(screen.getByLabelText('Email для уведомлений'), 'manager@zuno.club');
    await save();

    await waitFor(() => expect(toasts()).toContain('Настройки сохранены'));
    expect(stored()).toEqual({
      ...defaultSettings,
      legacyKey: 'kept',
      offlineThresholdSeconds: 300,
      heartbeatIntervalSeconds: 120,
      minimumSessionMinutes: null,
      workingHoursStart: '10:30',
      notifyEmail: 'manager@zuno.club',
    });
  });

  it('a value within its limits stays as typed, and a refused write keeps the form', async () => {
    await openPage();
    await openTab('Станции');
    const threshold = screen.getByLabelText('Порог офлайн (сек)');
    await user().clear(threshold);
    await user().type(threshold, '200');
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('quota', 'QuotaExceededError');
    });
    await save();
    await waitFor(() => expect(toasts()).toContain(FORM_INVALID));
    expect(threshold).toHaveValue('200');
    expect(screen.getByRole('button', { name: /Сохранить$/ })).not.toHaveClass('ant-btn-loading');
  });
});

describe('SettingsPage about tab and updates', () => {
  it.each([
    ['in a plain browser', undefined, 'Web Browser'],
    ['inside the shell on Linux', 'linux', 'Linux (Desktop)'],
    ['inside the shell on Windows', 'windows', 'Windows (Desktop)'],
  ] as const)('%s shows the version, the platform and whether the check can be used', async (_, platform, shown) => {
    const shell = fakeUpdateShell({ platform });
    const desktop = platform !== undefined;
    const log = vi.spyOn(console, 'error');
    await openPage(desktop ? shell.bridge : undefined);
    await openTab('О программе');
    expect(screen.getByText('v0.3.1')).toBeInTheDocument();
    expect(screen.getByText(shown)).toBeInTheDocument();
    expect(checkButton()!.hasAttribute('disabled')).toBe(!desktop);
    expect(screen.queryByText('Автообновления доступны только в десктоп-версии') !== null).toBe(!desktop);
    expect(shell.listened()).toEqual(desktop ? UPDATE_EVENTS : []);
    expect(log).not.toHaveBeenCalled();
  });

  it('subscribes one event after the other and, when one is refused, makes no later one', async () => {
    const shell = fakeUpdateShell({ refuse: 'update-installing', held: true });
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await openPage(shell.bridge);
    expect(shell.listened()).toEqual(['update-available']);
    for (let answered = 0; answered < 4; answered++) {
      shell.answerNext();
      await settle();
    }
    expect(shell.listened()).toEqual(UPDATE_EVENTS.slice(0, 4));
    expect(log).toHaveBeenCalledWith(
      'Failed to setup update listeners:',
      'Command plugin:event|listen not allowed by ACL',
    );

    await openTab('О программе');
    act(() => shell.emit('update-progress', 40));
    expect(progressOf(updatesCard())).toBe('40');
  });

  it('follows the events: found, downloading, progress, error, none', async () => {
    const shell = fakeUpdateShell();
    await openPage(shell.bridge);
    await openTab('О программе');

    act(() => shell.emit('update-available', '0.4.0'));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByText('ZUNO Club v0.4.0')).toBeInTheDocument();
    expect(within(dialog).getByText('Обновление загружается в фоновом режиме')).toBeInTheDocument();
    expect(screen.getByText('Доступна новая версия: v0.4.0')).toBeInTheDocument();
    expect(checkButton()).toBeNull();

    act(() => shell.emit('update-downloading', true));
    expect(progressOf(dialog)).toBe('0');
    act(() => shell.emit('update-progress', 40));
    expect([progressOf(dialog), progressOf(updatesCard())]).toEqual(['40', '40']);

    act(() => shell.emit('update-error', 'signature mismatch'));
    await waitFor(() => expect(toasts()).toContain('Ошибка обновления: signature mismatch'));
    expect(within(updatesCard()).getByText('signature mismatch').closest('.ant-alert-error')).not.toBeNull();
    expect(progressOf(updatesCard())).toBeUndefined();
    expect(screen.getByText('Доступна новая версия: v0.4.0')).toBeInTheDocument();

    await user().click(within(dialog).getByRole('button', { name: 'Close' }));
    // A closing dialog stays in the document in its leaving state; jsdom runs no animation.
    await waitFor(() => expect(document.querySelector('.ant-modal:not(.ant-zoom-leave)')).toBeNull());
    act(() => shell.emit('update-none', true));
    expect(checkButton()).toBeEnabled();
    // A check that found nothing newer is a real success: the earlier failure is over.
    await waitFor(() => expect(toasts()).toContain(UP_TO_DATE));
    expect(screen.queryByText('signature mismatch')).toBeNull();
    expect(within(updatesCard()).getByText(UP_TO_DATE)).toBeInTheDocument();
  });

  it('an install shows the bar full and a toast that stays', async () => {
    const shell = fakeUpdateShell();
    await openPage(shell.bridge);
    await openTab('О программе');
    act(() => shell.emit('update-progress', 70));
    fakeClock();
    act(() => shell.emit('update-installing', true));
    await settle(60_000);
    expect(toasts()).toEqual(['Установка обновления... Приложение перезапустится']);
    expect(progressOf(updatesCard())).toBeUndefined();
  });

  it('a page opened and left three times hears one later event once', async () => {
    const shell = fakeUpdateShell();
    for (let visit = 0; visit < 3; visit++) {
      const view = await openPage(shell.bridge);
      await settle();
      view.unmount();
    }
    expect(shell.unlistened()).toEqual([...UPDATE_EVENTS, ...UPDATE_EVENTS, ...UPDATE_EVENTS]);
    await openPage(shell.bridge);
    await settle();
    shell.emit('update-error', 'offline');
    await waitFor(() => expect(toasts()).toEqual(['Ошибка обновления: offline']));
  });

  it('a subscription still being made when the page is left is released once made', async () => {
    const shell = fakeUpdateShell({ held: true });
    const view = await openPage(shell.bridge);
    shell.answerNext();
    await settle();
    view.unmount();
    shell.answerNext();
    await settle();
    expect(shell.listened()).toEqual(UPDATE_EVENTS.slice(0, 2));
    expect(shell.unlistened()).toEqual(UPDATE_EVENTS.slice(0, 2));
    expect(shell.bridge.registerCallback).toHaveBeenCalledTimes(2);
    expect(shell.bridge.unregisterCallback).toHaveBeenCalledTimes(2);
  });

  const pressCheck = async () => {
    fireEvent.click(checkButton()!);
    await settle();
  };
  const busyButton = () => screen.getByRole('button', { name: /Проверка обновлений\.\.\.$/ });
  const upToDateRow = () => within(updatesCard()).queryByText(UP_TO_DATE);
  const UNREACHABLE = 'Failed to connect to 127.0.0.1 port 1: Connection refused';

  it('the check button asks the shell once and stays busy until the outcome comes', async () => {
    const shell = fakeUpdateShell();
    await openPage(shell.bridge);
    await openTab('О программе');
    fakeClock();
    await pressCheck();
    expect(shell.checksAsked()).toBe(1);
    expect(toasts()).toEqual(['Проверка обновлений...']);
    expect(busyButton()).toHaveClass('ant-btn-loading');
    // A busy button takes no second press.
    fireEvent.click(busyButton());
    await settle(60_000);
    expect(shell.checksAsked()).toBe(1);
    expect(toasts()).not.toContain(UP_TO_DATE);
    expect(busyButton()).toHaveClass('ant-btn-loading');
  });

  it.each([
    ['the button', true],
    ['the tray', false],
  ])('a check started from %s shows each outcome: none, error, a newer release', async (_, pressed) => {
    const shell = fakeUpdateShell();
    await openPage(shell.bridge);
    await openTab('О программе');
    fakeClock();
    const start = () => (pressed ? pressCheck() : settle());

    await start();
    act(() => shell.emit('update-none', true));
    await settle();
    expect(toasts()).toContain(UP_TO_DATE);
    expect(checkButton()).not.toHaveClass('ant-btn-loading');
    expect(upToDateRow()).not.toBeNull();

    await start();
    act(() => shell.emit('update-error', UNREACHABLE));
    await settle(300_000);
    expect(toasts().filter((text) => text === UP_TO_DATE)).toHaveLength(1);
    expect(toasts()).toContain(`Ошибка обновления: ${UNREACHABLE}`);
    expect(within(updatesCard()).getByText(UNREACHABLE).closest('.ant-alert-error')).not.toBeNull();
    expect(upToDateRow()).toBeNull();
    expect(checkButton()).not.toHaveClass('ant-btn-loading');

    await start();
    act(() => shell.emit('update-available', '0.4.0'));
    await settle(300_000);
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    expect(toasts().filter((text) => text === UP_TO_DATE)).toHaveLength(1);
    expect(shell.checksAsked()).toBe(pressed ? 3 : 0);
  });

  it('a press clears the error shown, and the new outcome replaces it', async () => {
    const shell = fakeUpdateShell();
    await openPage(shell.bridge);
    await openTab('О программе');
    act(() => shell.emit('update-error', 'first failure'));
    await pressCheck();
    expect(screen.queryByText('first failure')).toBeNull();
    act(() => shell.emit('update-error', UNREACHABLE));
    await settle();
    expect(within(updatesCard()).getByText(UNREACHABLE)).toBeInTheDocument();
    expect(toasts()).not.toContain(UP_TO_DATE);
  });

  it('without an outcome within the time limits the shell gave, the check failed', async () => {
    const shell = fakeUpdateShell({ checkUpdate: async () => ({ timeLimitSeconds: 2 }) });
    await openPage(shell.bridge);
    await openTab('О программе');
    fakeClock();
    await pressCheck();
    await settle(6999);
    expect(busyButton()).toHaveClass('ant-btn-loading');
    await settle(1);
    expect(toasts()).toContain(CHECK_FAILED);
    expect(within(updatesCard()).getByText(CHECK_FAILED).closest('.ant-alert-error')).not.toBeNull();
    expect(toasts()).not.toContain(UP_TO_DATE);
    expect(checkButton()).not.toHaveClass('ant-btn-loading');
    // A late outcome still shows.
    act(() => shell.emit('update-none', true));
    await settle();
    expect(toasts()).toContain(UP_TO_DATE);
  });

  it('an outcome heard before the shell answered leaves nothing to wait for', async () => {
    let answer: (reply: unknown) => void = () => undefined;
    const shell = fakeUpdateShell({ checkUpdate: () => new Promise((resolve) => (answer = resolve)) });
    await openPage(shell.bridge);
    await openTab('О программе');
    fakeClock();
    await pressCheck();
    act(() => shell.emit('update-none', true));
    answer({ timeLimitSeconds: 2 });
    await settle(60_000);
    expect(toasts()).not.toContain(CHECK_FAILED);
    expect(upToDateRow()).not.toBeNull();
  });

  it('a check the shell refuses fails at once', async () => {
    const shell = fakeUpdateShell({
      checkUpdate: () => Promise.reject('the update public key is not a minisign public key'),
    });
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await openPage(shell.bridge);
    await openTab('О программе');
    await pressCheck();
    await waitFor(() => expect(toasts()).toContain(CHECK_FAILED));
    expect(log).toHaveBeenCalledWith('Update check failed:', 'the update public key is not a minisign public key');
    expect(within(updatesCard()).getByText(CHECK_FAILED)).toBeInTheDocument();
    expect(checkButton()).not.toHaveClass('ant-btn-loading');
  });
});
