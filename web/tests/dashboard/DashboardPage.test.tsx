import type { QueryClient } from '@tanstack/react-query';
import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import DashboardPage from '../../src/pages/dashboard/DashboardPage';
import { getStationColor } from '../../src/shared/stationStatus';
import i18n from '../../src/shared/i18n';
import { renderFramePage, statisticValue } from '../pages/framePage';
import { useRoutedApi } from '../pages/routedApi';

const TENANT = 'club-1';
const server = useRoutedApi();

const station = (id: string, status: string, extra: Record<string, unknown> = {}) => ({
  id,
  name: id.toUpperCase(),
  host: `AA:BB:${id}`,
  status,
  hostname: `${id}-host`,
  client_version: '1.4.2',
  last_seen_at: null,
  group_id: 'g-1',
  ...extra,
});
const stationsOf = (statuses: string[]) => statuses.map((status, index) => station(`pc-${index + 1}`, status));
const order = (id: string, status: string, lines = 1) => ({
  id,
  status,
  order_number: Number(id.slice(2)),
  created_at: new Date().toISOString(),
  items: Array.from({ length: lines }, (_, index) => ({
    id: `${id}-${index}`,
    item_name: `Напиток ${index + 1}`,
    quantity: index + 1,
  })),
});

beforeEach(async () => {
  await act(() => i18n.changeLanguage('ru'));
  server.answer('GET /pc-groups', 200, [{ id: 'g-1', name: 'Зал', color: '#13c2c2' }]);
  server.answer('GET /stations', 200, []);
  server.answer('GET /reservations', 200, []);
  server.answer('GET /orders', 200, []);
  server.answer('GET /stats/dashboard', 200, { sessions: { active_sessions: 3, revenue_today: 12500 }, stations: {} });
  server.answer('POST /stations/pc-1/actions/restart', 200, { station_id: 'pc-1', status: 'sent' });
  server.answer('PUT /orders/o-1/status', 200, { id: 'o-1', status: 'confirmed' });
});

afterEach(() => void vi.useRealTimers());

let cache: QueryClient;
const showDashboard = () => void (cache = renderFramePage('/', <DashboardPage />));
const sentTo = (method: string, path: string) =>
  server.sent.filter((request) => request.method === method && request.path === path);
const figure = (title: string) => statisticValue(title);
const stationColour = (tile: HTMLElement) => getComputedStyle(tile).getPropertyValue('--station-color').trim();

async function openDrawerOf(name: string) {
  await userEvent.click(await screen.findByText(name, { selector: '[data-testid="station-tile"] *' }));
  return screen.findByRole('dialog');
}

describe('DashboardPage', () => {
  it("asks for the floor, the groups, pending reservations, the statistics and today's orders", async () => {
    server.answer('GET /stations', 200, stationsOf(['online', 'online', 'occupied', 'offline', 'pending']));
    showDashboard();
    await waitFor(() => expect(figure('Свободно')).toBe('2/ 5'));
    expect(server.sent.map(({ method, path, query }) => `${method} ${path}${query}`).sort()).toEqual([
      'GET /orders?today_only=true',
      'GET /pc-groups',
      'GET /reservations?status=pending',
      'GET /stations',
      'GET /stats/dashboard',
    ]);
    expect([
      figure('Занято'),
      figure('Офлайн'),
      figure('Активных сессий'),
      figure('Выручка сегодня'),
      figure('Брони'),
    ]).toEqual(['1', '1', '3', '12,500₸', '0']);
    expect(screen.getByText('Панель управления')).toBeInTheDocument();
  });

  it.each([
    [
      ['offline', 'offline', 'offline', 'offline', 'offline', 'offline', 'online', 'online', 'online', 'online'],
      '6 станций офлайн',
    ],
    [['offline', 'offline', 'offline', 'offline', 'offline', 'online', 'online', 'online', 'online', 'online'], null],
  ])('%j: offline alert %s', async (statuses, alert) => {
    server.answer('GET /stations', 200, stationsOf(statuses));
    showDashboard();
    await waitFor(() => expect(screen.getAllByTestId('station-tile')).toHaveLength(10));
    if (alert) expect(screen.getByRole('alert')).toHaveTextContent(alert);
    else expect(screen.queryByRole('alert')).toBeNull();
  });

  it('three pending stations: the warning alert, whose button goes to the stations page', async () => {
    server.answer('GET /stations', 200, stationsOf(['pending', 'pending', 'pending', 'online']));
    showDashboard();
    const alert = await screen.findByRole('alert');
    expect(alert).toHaveTextContent('3 новых станций ожидают одобрения');
    await userEvent.click(within(alert).getByRole('button', { name: 'Проверить' }));
    expect(await screen.findByTestId('destination')).toHaveTextContent('/stations');
  });

  it('with no stations: no alert, "Свободно" 0 / 0, the empty-state card; a failed statistics load shows 0', async () => {
    server.answer('GET /stats/dashboard', 503, { detail: 'down' });
    showDashboard();
    expect(await screen.findByText('Нет станций. Добавьте станции в разделе "Станции"')).toBeInTheDocument();
    await waitFor(() => expect(sentTo('GET', '/stats/dashboard')).toHaveLength(1));
    expect([figure('Свободно'), figure('Активных сессий'), figure('Выручка сегодня')]).toEqual(['0/ 0', '0', '0₸']);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('a search that matches nothing shows "Станции не найдены"', async () => {
    server.answer('GET /stations', 200, stationsOf(['online']));
    showDashboard();
    await screen.findByTestId('station-tile');
    await userEvent.type(screen.getByPlaceholderText('Поиск станции...'), 'zzz');
    expect(screen.getByText('Станции не найдены')).toBeInTheDocument();
    expect(screen.queryByTestId('station-tile')).toBeNull();
  });

  it('pushed lists replace the entries: "Брони" counts the pending rows; a pushed station lacks MAC and version', async () => {
    server.answer('GET /stations', 200, stationsOf(['online']));
    showDashboard();
    await screen.findByTestId('station-tile');
    act(() => {
      cache.setQueryData(
        ['reservations-dashboard', TENANT],
        ['pending', 'confirmed', 'pending', 'confirmed', 'confirmed'].map((status, i) => ({ id: `r-${i}`, status })),
      );
      cache.setQueryData(
        ['stations-dashboard', TENANT],
        [
          {
            id: 'st-9',
            name: 'PUSHED-9',
            hostname: 'h9',
            status: 'online',
            group_id: null,
            last_seen_at: null,
            tenant_id: TENANT,
          },
        ],
      );
    });
    await waitFor(() => expect(figure('Брони')).toBe('2'));
    const drawer = await openDrawerOf('PUSHED-9');
    const row = (label: string) => within(drawer).getByText(label).closest('tr')!;
    expect(row('MAC')).toHaveTextContent('MAC—');
    expect(row('Версия')).toHaveTextContent('Версия—');
    expect(row('Последний раз')).toHaveTextContent('Никогда');
    expect(sentTo('GET', '/reservations')).toHaveLength(1);
  });

  it('a station without a status, fetched or pushed, gets a plain tile; the other tiles and figures stand', async () => {
    server.answer('GET /stations', 200, [
      station('pc-1', 'online'),
      { ...station('pc-2', 'offline'), status: undefined, last_seen_at: 'not a time' },
    ]);
    showDashboard();
    await waitFor(() => expect(screen.getAllByTestId('station-tile')).toHaveLength(2));
    expect(figure('Свободно')).toBe('1/ 2');
    const drawer = await openDrawerOf('PC-2');
    expect(within(drawer).getByText('—', { selector: '.ant-tag' })).toBeInTheDocument();
    expect(within(drawer).getByText('Последний раз').closest('tr')).toHaveTextContent('Никогда');

    act(() => {
      cache.setQueryData(['stations-dashboard', TENANT], [{ id: 'st-9', name: 'PUSHED-9' }, station('pc-1', 'online')]);
    });
    await screen.findByText('PUSHED-9', { selector: '[data-testid="station-tile"] *' });
    expect(screen.getAllByTestId('station-tile')).toHaveLength(2);
    expect(figure('Свободно')).toBe('1/ 2');
  });

  it('a tile that a push or a fetch leaves as drawn still opens the station as the latest list has it', async () => {
    server.answer('GET /stations', 200, stationsOf(['online']));
    showDashboard();
    const mac = async () => {
      const drawer = await openDrawerOf('PC-1');
      const text = within(drawer).getByText('MAC').closest('tr')!.textContent;
      await userEvent.click(within(drawer).getByRole('button', { name: 'Close' }));
      return text;
    };
    expect(await mac()).toBe('MACAA:BB:pc-1');
    // A pushed record looks the same on its tile but lacks the MAC.
    const pushed = station('pc-1', 'online', { host: undefined, client_version: undefined });
    act(() => void cache.setQueryData(['stations-dashboard', TENANT], [pushed]));
    expect(await mac()).toBe('MAC—');
    await userEvent.click(screen.getByRole('button', { name: /Обновить/ }));
    await waitFor(() => expect(sentTo('GET', '/stations')).toHaveLength(2));
    await waitFor(() => expect(cache.isFetching()).toBe(0));
    expect(await mac()).toBe('MACAA:BB:pc-1');
  });

  it('a refresh that changes what a card shows redraws it: colour, busy text, name, order and the free count', async () => {
    server.answer('GET /stations', 200, stationsOf(['online', 'offline']));
    showDashboard();
    await screen.findByText('1/2 свободно');
    const tiles = () =>
      screen.getAllByTestId('station-tile').map((tile) => ({
        text: tile.textContent,
        color: stationColour(tile),
      }));
    act(() => {
      const [first, second] = stationsOf(['occupied', 'online']);
      cache.setQueryData(['stations-dashboard', TENANT], [{ ...second, name: 'RENAMED' }, first]);
    });
    await waitFor(() =>
      expect(tiles()).toEqual([
        { text: 'RENAMED', color: getStationColor('online') },
        { text: 'PC-1Занят', color: getStationColor('occupied') },
      ]),
    );
    expect(screen.getByText('1/2 свободно')).toBeInTheDocument();
    act(() => void cache.setQueryData(['stations-dashboard', TENANT], stationsOf(['occupied', 'occupied'])));
    await screen.findByText('0/2 свободно');
    expect(tiles().map(({ text }) => text)).toEqual(['PC-1Занят', 'PC-2Занят']);
  });

  it('the refresh icon turns while the floor is being fetched, and only then', async () => {
    server.answer('GET /stations', 200, stationsOf(['online']));
    showDashboard();
    await screen.findByTestId('station-tile');
    const spinning = () => screen.getByRole('button', { name: /Обновить/ }).querySelector('.anticon-spin') !== null;
    await waitFor(() => expect(spinning()).toBe(false));
    let answer!: (stations: unknown) => void;
    const fetched = cache.fetchQuery({
      queryKey: ['stations-dashboard', TENANT],
      queryFn: () => new Promise((resolve) => (answer = resolve)),
    });
    await waitFor(() => expect(spinning()).toBe(true));
    answer(stationsOf(['offline']));
    await fetched;
    await waitFor(() => expect(spinning()).toBe(false));
    await waitFor(() => expect(stationColour(screen.getByTestId('station-tile'))).toBe(getStationColor('offline')));
  });

  it('restart asks first: cancel sends nothing; OK sends it, says so and asks for the floor again', async () => {
    server.answer('GET /stations', 200, stationsOf(['online']));
    showDashboard();
    const drawer = await openDrawerOf('PC-1');
    await userEvent.click(within(drawer).getByRole('button', { name: /Перезагрузить/ }));
    expect(await screen.findByText('Вы уверены, что хотите перезагрузить PC-1?')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Отмена' }));
    expect(sentTo('POST', '/stations/pc-1/actions/restart')).toHaveLength(0);

    await userEvent.click(within(drawer).getByRole('button', { name: /Перезагрузить/ }));
    // The cancelled confirmation may still be fading out.
    const confirm = (await screen.findAllByText('Перезагрузить станцию?')).at(-1)!;
    await userEvent.click(
      within(confirm.closest('.ant-modal-content') as HTMLElement).getByRole('button', { name: 'Перезагрузить' }),
    );
    expect(await screen.findByText('Команда перезагрузки отправлена')).toBeInTheDocument();
    expect(sentTo('POST', '/stations/pc-1/actions/restart')).toHaveLength(1);
    await waitFor(() => expect(sentTo('GET', '/stations')).toHaveLength(2));
  });

  it.each([
    [200, 'Команда выключения отправлена', { command_type: 'shutdown' }],
    [409, 'Ошибка отправки команды', { command_type: 'shutdown' }],
  ])('shutdown answered %i: "%s"', async (status, toast, body) => {
    server.answer('GET /stations', 200, stationsOf(['online']));
    server.answer('POST /stations/pc-1/commands', status, { detail: 'x' });
    showDashboard();
    const drawer = await openDrawerOf('PC-1');
    await userEvent.click(within(drawer).getByRole('button', { name: /Выключить/ }));
    const confirm = await screen.findByText('Вы уверены, что хотите выключить PC-1?');
    await userEvent.click(
      within(confirm.closest('.ant-modal-content') as HTMLElement).getByRole('button', { name: 'Выключить' }),
    );
    expect(await screen.findByText(toast)).toBeInTheDocument();
    expect(sentTo('POST', '/stations/pc-1/commands').map((request) => request.body)).toEqual([body]);
  });

  it('a message of blanks sends nothing; a typed one goes unchanged under the fixed title; a failure keeps the text', async () => {
    server.answer('GET /stations', 200, stationsOf(['online']));
    showDashboard();
    const drawer = await openDrawerOf('PC-1');
    await userEvent.click(within(drawer).getByRole('button', { name: /Отправить сообщение/ }));
    const box = await screen.findByPlaceholderText('Введите сообщение для отображения на станции...');
    expect(screen.getByText('Сообщение на PC-1')).toBeInTheDocument();
    await userEvent.type(box, '   ');
    await userEvent.click(screen.getByRole('button', { name: 'Отправить' }));
    expect(sentTo('POST', '/stations/pc-1/commands')).toHaveLength(0);

    server.answer('POST /stations/pc-1/commands', 409, { detail: 'offline' });
    await userEvent.type(box, 'Закрываемся ');
    await userEvent.click(screen.getByRole('button', { name: 'Отправить' }));
    expect(await screen.findByText('Ошибка отправки сообщения')).toBeInTheDocument();
    expect(box).toHaveValue('   Закрываемся ');

    server.answer('POST /stations/pc-1/commands', 200, { id: 'cmd-1' });
    await userEvent.click(screen.getByRole('button', { name: 'Отправить' }));
    expect(await screen.findByText('Сообщение отправлено')).toBeInTheDocument();
    expect(sentTo('POST', '/stations/pc-1/commands').map((request) => request.body)).toEqual([
      { command_type: 'show_message', payload: { title: 'Сообщение от администратора', message: '   Закрываемся ' } },
      { command_type: 'show_message', payload: { title: 'Сообщение от администратора', message: '   Закрываемся ' } },
    ]);
    await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Сообщение на PC-1' })).toBeNull());
    await userEvent.click(within(drawer).getByRole('button', { name: /Отправить сообщение/ }));
    expect(await screen.findByPlaceholderText('Введите сообщение для отображения на станции...')).toHaveValue('');
  });

  it("an unchanged order's age moves on with each fetch of the floor", async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-03-02T18:00:00Z'));
    server.answer('GET /orders', 200, [{ ...order('o-1', 'pending'), created_at: '2026-03-02T17:55:00Z' }]);
    showDashboard();
    const card = await screen.findByTestId('order-card');
    expect(card).toHaveTextContent('5 минут назад');
    vi.setSystemTime(new Date('2026-03-02T18:15:00Z'));
    await userEvent.click(screen.getByRole('button', { name: /Обновить/ }));
    await waitFor(() => expect(card).toHaveTextContent('20 минут назад'));
  });

  it('open orders: six cards of eight, two lines and "+1 ещё", no button while preparing, the badge counts pending', async () => {
    server.answer('GET /orders', 200, [
      order('o-1', 'pending', 3),
      order('o-2', 'preparing'),
      order('o-3', 'delivered'),
      order('o-4', 'ready'),
      order('o-5', 'confirmed'),
      order('o-6', 'confirmed'),
      order('o-7', 'confirmed'),
      order('o-8', 'confirmed'),
      order('o-9', 'pending'),
    ]);
    showDashboard();
    const cards = await screen.findAllByTestId('order-card');
    expect(cards).toHaveLength(6);
    expect(cards[0]).toHaveTextContent('1x Напиток 1');
    expect(cards[0]).toHaveTextContent('2x Напиток 2');
    expect(cards[0]).not.toHaveTextContent('Напиток 3');
    expect(cards[0]).toHaveTextContent('+1 ещё');
    expect(within(cards[1]).queryByRole('button')).toBeNull();
    expect(cards.map((card) => within(card).queryByRole('button')?.textContent ?? null)).toEqual([
      'Принять',
      null,
      'Выдано',
      'Готов',
      'Готов',
      'Готов',
    ]);
    expect(document.querySelector('.ant-card-head .ant-badge-count')).toHaveAttribute('title', '2');

    await userEvent.click(within(cards[0]).getByRole('button', { name: /Принять/ }));
    expect(await screen.findByText('Статус заказа обновлен')).toBeInTheDocument();
    expect(sentTo('PUT', '/orders/o-1/status').map((request) => request.body)).toEqual([{ status: 'confirmed' }]);
    await waitFor(() => expect(sentTo('GET', '/orders')).toHaveLength(2));
  });
});
