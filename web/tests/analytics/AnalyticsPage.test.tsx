import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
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
const PERIOD_FIGURES = ['Общая выручка', 'Завершённых сессий', 'Сред. время сессии', 'Сред. чек'];

/** A start `daysBack` days before the test's today, at a local hour. */
const startedAt = (daysBack: number, hour: number, minute = 0) =>
  new Date(2026, 11, 17 - daysBack, hour, minute).toISOString();

/** The hour rows as shown, each with its count and the width of its bar. */
const hourRows = () =>
  screen
    .getAllByTestId('hour-row')
    .map((row) => `${row.textContent} ${within(row).getByTestId('hour-bar').style.width}`);

describe('AnalyticsPage', () => {
  // The page narrows by the web view's clock; only the date is fixed, so that the cache's and the
  // library's timers run as they do on screen.
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 11, 17, 15, 0));
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('asks once for the statistics, the first 100 sessions and the first 20 players, and shows their figures', async () => {
    server.answer('GET /stats/dashboard', 200, STATS);
    server.answer('GET /sessions', 200, {
      total: 3,
      sessions: [
        { id: 's1', status: 'stopped', cost: 1200, duration_minutes: 60, started_at: startedAt(0, 10) },
        { id: 's2', status: 'stopped', cost: null, duration_minutes: 15, started_at: startedAt(0, 12) },
        { id: 's3', status: 'active', cost: 400, duration_minutes: 20, started_at: startedAt(0, 14) },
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

  it("the period switch and the date range narrow the period figures and the popular hours; the day's stay", async () => {
    server.answer('GET /stats/dashboard', 200, STATS);
    server.answer('GET /sessions', 200, {
      total: 7,
      sessions: [
        { id: 'today-1', status: 'stopped', cost: 1200, duration_minutes: 60, started_at: startedAt(0, 11, 30) },
        { id: 'today-2', status: 'stopped', cost: 600, duration_minutes: 20, started_at: startedAt(0, 18, 10) },
        { id: 'week-1', status: 'stopped', cost: 900, duration_minutes: 30, started_at: startedAt(3, 19) },
        { id: 'week-2', status: 'active', cost: 150, duration_minutes: 10, started_at: startedAt(3, 19, 30) },
        { id: 'month-1', status: 'stopped', cost: 300, duration_minutes: 10, started_at: startedAt(20, 14) },
        { id: 'unreadable', status: 'stopped', cost: 5000, duration_minutes: 100, started_at: 'недавно' },
        { id: 'missing', status: 'stopped', cost: 7000, duration_minutes: 90, started_at: null },
      ],
    });
    server.answer('GET /players', 200, { total: 0, players: [] });
    showAnalytics();
    expect(screen.getByText('Показатели за период — по последним 100 сессиям')).toBeInTheDocument();

    const periods: [choice: string, figures: string[], hours: string[]][] = [
      [
        'Сегодня',
        ['1,800₸', '2', '40мин', '900₸'],
        ['10:001 100%', '12:000 0%', '14:000 0%', '16:000 0%', '18:001 100%', '20:000 0%', '22:000 0%', '00:000 0%'],
      ],
      [
        'Неделя',
        ['2,700₸', '3', '37мин', '900₸'],
        [
          '10:001 33.33333333333333%',
          '12:000 0%',
          '14:000 0%',
          '16:000 0%',
          '18:003 100%',
          '20:000 0%',
          '22:000 0%',
          '00:000 0%',
        ],
      ],
      [
        'Месяц',
        ['3,000₸', '4', '30мин', '750₸'],
        [
          '10:001 33.33333333333333%',
          '12:000 0%',
          '14:001 33.33333333333333%',
          '16:000 0%',
          '18:003 100%',
          '20:000 0%',
          '22:000 0%',
          '00:000 0%',
        ],
      ],
    ];
    await waitFor(() => expect(PERIOD_FIGURES.map(figure)).toEqual(periods[0][1]));
    for (const [choice, figures, hours] of periods) {
      await userEvent.click(screen.getByText(choice));
      expect(PERIOD_FIGURES.map(figure)).toEqual(figures);
      expect(hourRows()).toEqual(hours);
      expect(figure('Выручка сегодня')).toBe('15,400₸');
    }

    // Twenty days back, that one day only: the range wins over "Месяц", which no longer shows as chosen.
    const [from, to] = screen.getAllByRole('textbox');
    await userEvent.click(from);
    await userEvent.type(from, '27.11.2026{Enter}');
    await userEvent.type(to, '27.11.2026{Enter}');
    await waitFor(() => expect(PERIOD_FIGURES.map(figure)).toEqual(['300₸', '1', '10мин', '300₸']));
    expect(hourRows()[2]).toBe('14:001 100%');
    expect(document.querySelector('.ant-segmented-item-selected')).toBeNull();
    expect(figure('Выручка сегодня')).toBe('15,400₸');

    // Clearing the range goes back to the period last chosen.
    await userEvent.click(document.querySelector('.ant-picker-clear')!);
    await waitFor(() => expect(PERIOD_FIGURES.map(figure)).toEqual(periods[2][1]));
    expect(document.querySelector('.ant-segmented-item-selected')).toHaveTextContent('Месяц');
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

  it('failed loads show zeros and "Нет данных"; the popular hours are all empty bars', async () => {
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
    expect(hourRows()).toEqual(
      ['10:00', '12:00', '14:00', '16:00', '18:00', '20:00', '22:00', '00:00'].map((hour) => `${hour}0 0%`),
    );
  });
});
