import { screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import AnalyticsPage from '../../src/pages/analytics/AnalyticsPage';
import { renderFramePage, statisticValue } from '../pages/framePage';
import { useRoutedApi } from '../pages/routedApi';

const server = useRoutedApi();

const STATS = {
  sessions: { active_sessions: 2, total_sessions_today: 7, total_users: 41, revenue_today: 15400 },
  stations: { total_stations: 10, online_stations: 4, offline_stations: 6 },
};

const figure = (title: string) => statisticValue(title);
const showAnalytics = () => renderFramePage('/analytics', <AnalyticsPage />);

describe('AnalyticsPage', () => {
  it('asks once for the statistics, the first 100 sessions and the first 20 players, and shows their figures', async () => {
    server.answer('GET /stats/dashboard', 200, STATS);
    server.answer('GET /sessions', 200, {
      total: 3,
      sessions: [
        { id: 's1', status: 'stopped', cost: 1200, duration_minutes: 60 },
        { id: 's2', status: 'stopped', cost: null, duration_minutes: 15 },
        { id: 's3', status: 'active', cost: 400, duration_minutes: 20 },
      ],
    });
    const players = Array.from({ length: 20 }, (_, index) => ({
      id: `p${index}`,
      username: `player${index}`,
      total_playtime_minutes: index * 10,
      total_sessions: index,
      balance: 1000 + index,
    }));
    server.answer('GET /players', 200, { total: 20, players });
    showAnalytics();

    await waitFor(() => expect(figure('Офлайн')).toBe('6'));
    expect(server.sent.map(({ method, path, query }) => `${method} ${path}${query}`).sort()).toEqual([
      'GET /players?page_size=20',
      'GET /sessions?page_size=100',
      'GET /stats/dashboard',
    ]);
    expect(
      ['Выручка сегодня', 'Сессий сегодня', 'Активных сейчас', 'Всего игроков', 'Всего станций', 'Онлайн'].map(figure),
    ).toEqual(['15,400₸', '7', '2', '41', '10', '4']);
    expect(['Общая выручка', 'Завершённых сессий', 'Сред. время сессии', 'Сред. чек'].map(figure)).toEqual([
      '1,200₸',
      '2',
      '38мин',
      '600₸',
    ]);

    const rows = await screen.findAllByRole('row');
    // The header row and ten players, most play time first.
    expect(rows).toHaveLength(11);
    expect(
      within(rows[1])
        .getAllByRole('cell')
        .map((cell) => cell.textContent),
    ).toEqual(['1', 'player19', '3ч 10м', '19', `${(1019).toLocaleString()} ₸`]);
    expect(rows[10]).toHaveTextContent('player10');
  });

  it('a top player whose balance is missing or null shows "—" for it; the other rows stand', async () => {
    server.answer('GET /stats/dashboard', 200, STATS);
    server.answer('GET /sessions', 200, { total: 0, sessions: [] });
    server.answer('GET /players', 200, {
      total: 3,
      players: [
        { id: 'p1', username: 'anon', total_playtime_minutes: 90, total_sessions: 3 },
        { id: 'p2', username: 'zero', total_playtime_minutes: 60, total_sessions: 2, balance: null },
        { id: 'p3', username: 'rich', total_playtime_minutes: 30, total_sessions: 1, balance: 2500 },
      ],
    });
    showAnalytics();
    const cells = async (name: string) =>
      within((await screen.findByText(name)).closest('tr')!)
        .getAllByRole('cell')
        .map((cell) => cell.textContent);
    expect(await cells('anon')).toEqual(['1', 'anon', '1ч 30м', '3', '—']);
    expect((await cells('zero'))[4]).toBe('—');
    expect((await cells('rich'))[4]).toBe(`${(2500).toLocaleString()} ₸`);
  });

  it('failed loads show zeros and "Нет данных"; the fixed popular hours stay', async () => {
    for (const route of ['GET /stats/dashboard', 'GET /sessions', 'GET /players'])
      server.answer(route, 503, { detail: 'down' });
    showAnalytics();
    await waitFor(() => expect(server.sent).toHaveLength(3));
    expect(await screen.findByText('Нет данных')).toBeInTheDocument();
    expect(['Выручка сегодня', 'Общая выручка', 'Сред. чек', 'Всего станций'].map(figure)).toEqual([
      '0₸',
      '0₸',
      '0₸',
      '0',
    ]);
    expect(screen.getAllByTestId('hour-row').map((row) => row.textContent)).toEqual([
      '10:005',
      '12:008',
      '14:0012',
      '16:0018',
      '18:0025',
      '20:0030',
      '22:0022',
      '00:0015',
    ]);
  });
});
