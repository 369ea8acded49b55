import type { QueryClient } from '@tanstack/react-query';
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { message } from 'antd';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import NewSessionPage from '../../src/pages/sessions/NewSessionPage';
import i18n from '../../src/shared/i18n';
import { renderFramePage } from '../pages/framePage';
import { useRoutedApi } from '../pages/routedApi';

const routed = useRoutedApi();

const TENANT = 'club-1';
const STATIONS = [
  { id: 'st-1', name: 'PC-1', host: 'AA:00', status: 'online' },
  { id: 'st-2', name: 'PC-2', host: 'AA:01', status: 'occupied' },
];
const player = (id: string, username: string, balance: number, activeSessions = 0) => ({
  id,
  username,
  created_at: '2026-01-01T00:00:00Z',
  balance,
  active_sessions: activeSessions,
  total_sessions: 0,
  total_playtime_minutes: 0,
});
const PLAYERS = { players: [player('plr-aidar', 'aidar', 4500), player('plr-timur', 'timur', 0)], total: 2 };
const tariff = (id: string, name: string, price: number, active: boolean) => ({
  id,
  name,
  price_per_minute: price,
  is_vip: false,
  is_active: active,
});
const TARIFFS = [
  tariff('trf-standard', 'Стандарт', 10, true),
  tariff('trf-student', 'Студенческий', 7, false),
  tariff('trf-vip', 'VIP', 15, true),
];
const STARTED = {
  id: 'ses-9',
  user_id: 'plr-aidar',
  username: 'aidar',
  station_id: 'st-1',
  station_name: 'PC-1',
  status: 'active',
  started_at: '2026-03-02T12:00:00Z',
  finished_at: null,
  duration_minutes: 0,
  cost: 0,
};
const START_BODY = { station_id: 'st-1', user_id: 'plr-aidar', tariff_id: 'trf-standard' };

const starts = () => routed.changes().filter((request) => request.path === '/sessions');
const startButton = () => screen.getByRole('button', { name: /Начать сессию/ });

function showPage(address: string): QueryClient {
  return renderFramePage('/sessions/new', <NewSessionPage />, address);
}

/** The texts of the options the open select shows, once there are this many. */
async function shownOptions(count: number) {
  return waitFor(() => {
    const shown = [...document.querySelectorAll('.ant-select-item-option')].map((node) => node.textContent);
    expect(shown).toHaveLength(count);
    return shown;
  });
}

/** Opens the select of this field and picks the option that shows the text. */
async function choose(field: string, text: string) {
  await userEvent.click(screen.getByRole('combobox', { name: field }));
  const option = await waitFor(() => {
    const found = [...document.querySelectorAll<HTMLElement>('.ant-select-item-option')].find((node) =>
      node.textContent?.includes(text),
    );
    expect(found, text).toBeDefined();
    return found!;
  });
  await userEvent.click(option);
}

async function fillForm() {
  await screen.findByText('PC-1');
  await choose('Игрок', 'aidar');
  await choose('Тариф', 'Стандарт');
}

// The text of the field's choice, or null while nothing is chosen.
const chosen = (field: string) =>
  screen.getByRole('combobox', { name: field }).closest('.ant-select')!.querySelector('.ant-select-selection-item')
    ?.textContent ?? null;

describe('NewSessionPage', () => {
  beforeEach(async () => {
    await act(() => i18n.changeLanguage('ru'));
    routed.answer('GET /stations', 200, STATIONS);
    routed.answer('GET /players', 200, PLAYERS);
    routed.answer('GET /tariffs', 200, TARIFFS);
    routed.answer('POST /sessions', 201, STARTED);
    vi.spyOn(message, 'success');
    vi.spyOn(message, 'error');
  });

  it.each([
    [
      'a station that is not online',
      '?station=st-2',
      ['PC-2', 'Занят', 'Сессию можно начать только на свободной станции.'],
    ],
    ['an unknown station', '?station=st-lost', ['Станция не найдена']],
    ['no station at all', '', ['Станция не найдена']],
  ])('%s: a clear message and no form', async (_case, query, texts) => {
    showPage(`/sessions/new${query}`);
    for (const text of texts) expect(await screen.findByText(text)).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Новая сессия' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: /Начать сессию/ })).toBeNull();
    expect(screen.queryByRole('combobox')).toBeNull();
  });

  it('a station list that cannot be loaded says so, with no form', async () => {
    routed.answer('GET /stations', 404, { detail: 'Not Found' });
    showPage('/sessions/new?station=st-1');
    expect(await screen.findByText('Не удалось загрузить список станций')).toBeInTheDocument();
    expect(screen.queryByRole('combobox')).toBeNull();
  });

  it('a free station: its name and state, players with their balances found by the server, active tariffs only', async () => {
    showPage('/sessions/new?station=st-1');
    expect(await screen.findByText('PC-1')).toBeInTheDocument();
    expect(screen.getByText('Свободен')).toBeInTheDocument();

    await userEvent.click(screen.getByRole('combobox', { name: 'Игрок' }));
    expect(await shownOptions(2)).toEqual(['aidar4,500 ₸', 'timur0 ₸нет средств']);
    await userEvent.type(screen.getByRole('combobox', { name: 'Игрок' }), 'ai');
    await waitFor(() =>
      expect(routed.sent.filter((request) => request.path === '/players').map((request) => request.query)).toEqual([
        '?page=1&page_size=20',
        '?search=a&page=1&page_size=20',
        '?search=ai&page=1&page_size=20',
      ]),
    );

    await userEvent.click(screen.getByRole('combobox', { name: 'Тариф' }));
    const tariffs = await screen.findAllByTitle(/₸\/мин$/);
    expect(tariffs.map((node) => node.textContent)).toEqual(['Стандарт — 10 ₸/мин', 'VIP — 15 ₸/мин']);
  });

  it('nothing chosen: each field says what is missing and nothing is sent', async () => {
    showPage('/sessions/new?station=st-1');
    await screen.findByText('PC-1');
    await userEvent.click(startButton());
    expect(await screen.findByText('Выберите игрока')).toBeInTheDocument();
    // Each field shows its error in a draw of its own.
    expect(await screen.findByText('Выберите тариф', { selector: '.ant-form-item-explain-error' })).toBeInTheDocument();
    expect(starts()).toEqual([]);
  });

  it('starts once, however quickly clicked: a toast, the stale session, floor and dashboard entries, the sessions page', async () => {
    const cache = showPage('/sessions/new?station=st-1');
    await fillForm();
    const stale = [
      ['sessions', TENANT, 'active', 1],
      ['sessions', TENANT],
      ['stations', TENANT, ''],
      ['stations-dashboard', TENANT],
      ['station', 'st-1'],
      ['dashboard-stats', TENANT],
      ['players', TENANT, 'ai', 2],
    ];
    act(() => stale.forEach((key) => cache.setQueryData(key, [])));

    // The second click comes once the first one's check has passed, before the busy button is drawn.
    const button = startButton();
    fireEvent.click(button);
    await waitFor(() => expect(starts()).toHaveLength(1), { interval: 0 });
    fireEvent.click(button);
    expect(await screen.findByTestId('destination')).toHaveTextContent('/sessions');
    expect(starts()).toEqual([{ method: 'POST', path: '/sessions', query: '', body: START_BODY }]);
    expect(message.success).toHaveBeenCalledWith('Сессия начата');
    for (const key of stale) expect(cache.getQueryState(key)?.isInvalidated, JSON.stringify(key)).toBe(true);
  });

  it.each([
    [
      "the server's reason",
      409,
      { detail: 'Player aidar already has a running session' },
      'Player aidar already has a running session',
    ],
    ['a fixed text without one', 400, {}, 'Не удалось начать сессию'],
  ])('a refusal shows %s and keeps the form as chosen for another try', async (_case, status, reply, text) => {
    routed.answer('POST /sessions', status, reply);
    showPage('/sessions/new?station=st-1');
    await fillForm();
    await userEvent.click(startButton());
    await waitFor(() => expect(message.error).toHaveBeenCalledWith(text));
    expect(screen.queryByTestId('destination')).toBeNull();
    expect([chosen('Игрок'), chosen('Тариф')]).toEqual(['aidar4,500 ₸', 'Стандарт — 10 ₸/мин']);

    await waitFor(() => expect(startButton()).toBeEnabled());
    await userEvent.click(startButton());
    await waitFor(() => expect(starts()).toHaveLength(2));
    expect(starts()[1].body).toEqual(START_BODY);
  });

  it.each([
    ['ru', 'нет средств', 'уже играет'],
    ['en', 'no funds', 'already playing'],
  ])(
    'in %s, players without money or with a running session are shown as such and cannot be chosen',
    async (language, noFunds, playing) => {
      await act(() => i18n.changeLanguage(language));
      const players = [
        player('plr-aidar', 'aidar', 4500),
        player('plr-timur', 'timur', 0),
        player('plr-debtor', 'debtor', -150),
        player('plr-dana', 'dana_k', 1200, 1),
        player('plr-broke', 'broke', 0, 2),
      ];
      routed.answer('GET /players', 200, { players, total: players.length });
      showPage('/sessions/new?station=st-1');
      await screen.findByText('PC-1');
      await userEvent.click(screen.getByRole('combobox', { name: 'Игрок' }));
      expect(await shownOptions(5)).toEqual([
        'aidar4,500 ₸',
        `timur0 ₸${noFunds}`,
        `debtor-150 ₸${noFunds}`,
        `dana_k1,200 ₸${playing}`,
        `broke0 ₸${playing}`,
      ]);
      const disabled = [...document.querySelectorAll('.ant-select-item-option-disabled')];
      expect(disabled.map((node) => node.textContent?.split(' ')[0])).toEqual([
        'timur0',
        'debtor-150',
        'dana_k1,200',
        'broke0',
      ]);

      await userEvent.click(disabled[0] as HTMLElement);
      await userEvent.click(startButton());
      expect(await screen.findByText('Выберите игрока')).toBeInTheDocument();
      expect(starts()).toEqual([]);
    },
  );

  it('a refusal over the tariff asks for the tariffs again: one switched off meanwhile is no longer offered or chosen', async () => {
    showPage('/sessions/new?station=st-1');
    await fillForm();
    const tariffLoads = () => routed.sent.filter((request) => request.path === '/tariffs').length;
    expect(tariffLoads()).toBe(1);
    routed.answer('POST /sessions', 409, { detail: 'Tariff Стандарт is not active' });
    routed.answer('GET /tariffs', 200, [tariff('trf-standard', 'Стандарт', 10, false), ...TARIFFS.slice(1)]);

    await userEvent.click(startButton());
    await waitFor(() => expect(message.error).toHaveBeenCalledWith('Tariff Стандарт is not active'));
    await waitFor(() => expect(tariffLoads()).toBe(2));
    await waitFor(() => expect(chosen('Тариф')).toBeNull());
    expect(chosen('Игрок')).toBe('aidar4,500 ₸');
    await userEvent.click(screen.getByRole('combobox', { name: 'Тариф' }));
    const offered = await screen.findAllByTitle(/₸\/мин$/);
    expect(offered.map((node) => node.textContent)).toEqual(['VIP — 15 ₸/мин']);

    await userEvent.click(offered[0]);
    routed.answer('POST /sessions', 201, STARTED);
    await userEvent.click(startButton());
    await waitFor(() => expect(starts()).toHaveLength(2));
    expect(starts()[1].body).toEqual({ ...START_BODY, tariff_id: 'trf-vip' });
  });

  it('entries that are not records cost their own rows only: the form offers the rest', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    routed.answer('GET /stations', 200, [null, ...STATIONS, 'PC-9']);
    routed.answer('GET /players', 200, { players: [7, ...PLAYERS.players, null], total: 4 });
    routed.answer('GET /tariffs', 200, [[TARIFFS[0]], ...TARIFFS, null]);
    showPage('/sessions/new?station=st-1');
    await fillForm();
    await userEvent.click(startButton());
    expect(await screen.findByTestId('destination')).toHaveTextContent('/sessions');
    expect(starts()[0].body).toEqual(START_BODY);
    expect(console.error).toHaveBeenCalledWith('GET /stations: dropped 2 list entries that are not records');
  });
});
