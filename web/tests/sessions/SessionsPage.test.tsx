import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { message } from 'antd';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import SessionsPage from '../../src/pages/sessions/SessionsPage';
import * as service from '../../src/services/sessions.service';
import type { SessionResponse } from '../../src/services/sessions.service';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { staffToken } from '../tokens';
import { renderPage } from '../pages/renderPage';

vi.mock('../../src/services/sessions.service', () => ({
  listSessions: vi.fn(),
  stopSession: vi.fn(),
  getDashboardStats: vi.fn(),
}));

const TOKEN = staffToken();
const TENANT = 'club-1';
const NOW = Date.parse('2026-03-02T12:00:00Z');
const minutesAgo = (minutes: number) => new Date(NOW - minutes * 60_000).toISOString();

const session = (id: string, extra: Partial<SessionResponse> = {}): SessionResponse => ({
  id,
  user_id: `usr-${id}`,
  username: `player-${id}`,
  station_id: `st-${id}`,
  station_name: `PC-${id}`,
  status: 'active',
  started_at: minutesAgo(30),
  finished_at: null,
  duration_minutes: null,
  cost: 450,
  ...extra,
});

const PAGE = [
  session('a', { username: 'Aidar', started_at: minutesAgo(25 * 60 + 10), cost: 1500 }),
  session('b', { username: null, station_name: null, started_at: minutesAgo(59), cost: null }),
  session('c', { username: 'Dana', status: 'paused', started_at: minutesAgo(60), cost: 0 }),
  session('d', {
    username: 'Timur',
    status: 'stopped',
    started_at: minutesAgo(300),
    finished_at: minutesAgo(240),
    cost: 900,
  }),
];

function renderSessions() {
  localStorage.setItem(TOKEN_STORAGE_KEY, TOKEN);
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return renderPage(
    '/sessions',
    <QueryClientProvider client={client}>
      <SessionsPage />
    </QueryClientProvider>,
  );
}

const rowOf = async (text: string) => (await within(await screen.findByRole('table')).findByText(text)).closest('tr')!;
const figure = (title: string) =>
  screen.getByText(title).closest('.ant-statistic')!.querySelector('.ant-statistic-content-value')!.textContent;
const lastQuery = () => vi.mocked(service.listSessions).mock.calls.at(-1)!;

describe('SessionsPage', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(NOW);
    vi.mocked(service.listSessions).mockReset().mockResolvedValue({ sessions: PAGE, total: 45 });
    vi.mocked(service.stopSession)
      .mockReset()
      .mockResolvedValue({ id: 'a', status: 'stopped', duration_minutes: 1510, cost: 22650, balance_after: 0 });
    vi.spyOn(message, 'success');
    vi.spyOn(message, 'error');
  });
  afterEach(() => vi.useRealTimers());

  it('rows: guest and N/A for missing names, status texts, times, money; a stop button only on active rows', async () => {
    renderSessions();
    const cases: [string, string[], boolean][] = [
      ['Aidar', ['PC-a', 'Активна', '25ч 10м', '1,500 ₸'], true],
      ['Гость', ['N/A', 'Активна', '59м', '—'], true],
      ['Dana', ['PC-c', 'Пауза', '1ч 0м', '0 ₸'], false],
      ['Timur', ['PC-d', 'Завершена', '1ч 0м'], false],
    ];
    for (const [name, texts, stoppable] of cases) {
      const row = await rowOf(name);
      for (const text of texts) expect(within(row).getByText(text)).toBeInTheDocument();
      expect(within(row).queryByRole('button', { name: 'Завершить' }) !== null).toBe(stoppable);
    }
    expect((await rowOf('Aidar')).className).toContain('active-session-row');
    expect((await rowOf('Dana')).className).not.toContain('active-session-row');
    expect(screen.getByText('Всего: 45')).toBeInTheDocument();
  });

  it('figures count the active rows of the loaded page, whatever the search', async () => {
    renderSessions();
    await rowOf('Aidar');
    const figures = () => [figure('Активных'), figure('Общее время'), figure('К оплате')];
    expect(figures()).toEqual(['2', '1,569', '1,500']);
    await userEvent.type(screen.getByPlaceholderText('Поиск...'), 'dana');
    expect(screen.queryByText('Aidar')).toBeNull();
    expect(figures()).toEqual(['2', '1,569', '1,500']);
  });

  it('a session without a cost or with an unreadable start costs only its own cells and adds nothing to the figures', async () => {
    const costless: Partial<SessionResponse> = session('e', { username: 'Erlan' });
    delete costless.cost;
    const unstarted = session('f', { username: 'Farida', started_at: 'not a time', cost: 'free' as unknown as number });
    vi.mocked(service.listSessions).mockResolvedValue({
      sessions: [...PAGE, costless, unstarted] as SessionResponse[],
      total: 47,
    });
    renderSessions();
    expect(await rowOf('Erlan')).toHaveTextContent('30м');
    expect(await rowOf('Erlan')).toHaveTextContent('—');
    expect(within(await rowOf('Farida')).getAllByText('—')).toHaveLength(2);
    expect(await rowOf('Aidar')).toHaveTextContent('1,500 ₸');
    expect([figure('Активных'), figure('Общее время'), figure('К оплате')]).toEqual(['4', '1,599', '1,500']);
  });

  it('loads the active filter on page 1; a page choice, then a filter change back to page 1, "all" without status_filter', async () => {
    renderSessions();
    await rowOf('Aidar');
    expect(lastQuery()).toEqual([TOKEN, { status_filter: 'active', page: 1, page_size: 20 }, TENANT]);
    await userEvent.click(screen.getByTitle('2'));
    await waitFor(() => expect(lastQuery()[1]).toEqual({ status_filter: 'active', page: 2, page_size: 20 }));
    await userEvent.click(screen.getByText('Завершённые'));
    await waitFor(() => expect(lastQuery()[1]).toEqual({ status_filter: 'stopped', page: 1, page_size: 20 }));
    await userEvent.click(screen.getByText('Все'));
    await waitFor(() => expect(lastQuery()[1]).toEqual({ status_filter: undefined, page: 1, page_size: 20 }));
  });

  it.each([
    ['a search that matches nothing, under "active"', 'nobody', undefined, 'Нет активных сессий'],
    ['a search that matches nothing, under "paused"', 'nobody', 'На паузе', 'Сессии не найдены'],
    ['an empty page under "stopped"', '', 'Завершённые', 'Сессии не найдены'],
  ])('%s shows "%s"', async (_label, search, filter, text) => {
    renderSessions();
    await rowOf('Aidar');
    if (filter) {
      vi.mocked(service.listSessions).mockResolvedValue({ sessions: search ? PAGE : [], total: 0 });
      await userEvent.click(screen.getByText(filter));
    }
    if (search) await userEvent.type(screen.getByPlaceholderText('Поиск...'), search);
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(screen.queryByRole('table')).toBeNull();
  });

  it('search keeps rows whose player, station or player id holds the text, ignoring case', async () => {
    renderSessions();
    await rowOf('Aidar');
    const search = screen.getByPlaceholderText('Поиск...');
    const cases: [string, string[]][] = [
      ['AIDAR', ['Aidar']],
      ['pc-c', ['Dana']],
      ['usr-b', ['Гость']],
    ];
    for (const [text, shown] of cases) {
      await userEvent.clear(search);
      await userEvent.type(search, text);
      const names = screen
        .getAllByRole('row')
        .slice(1)
        .map((row) => within(row).getByText(/Aidar|Гость|Dana|Timur/).textContent);
      expect(names, text).toEqual(shown);
    }
  });

  it('stop asks first, sends an empty body, toasts and refetches the list', async () => {
    renderSessions();
    await userEvent.click(within(await rowOf('Гость')).getByRole('button', { name: 'Завершить' }));
    const confirm = await screen.findByRole('dialog');
    expect(confirm).toHaveTextContent('Завершить сессию?');
    expect(confirm).toHaveTextContent('Игрок: Гость');
    expect(confirm).toHaveTextContent('Станция: st-b');
    expect(confirm).toHaveTextContent('Будет выполнен расчёт и блокировка станции.');
    const loads = vi.mocked(service.listSessions).mock.calls.length;
    await userEvent.click(within(confirm).getByRole('button', { name: 'Завершить' }));
    await waitFor(() => expect(service.stopSession).toHaveBeenCalledWith('b', {}, TOKEN, TENANT));
    expect(message.success).toHaveBeenCalledWith('Сессия завершена');
    await waitFor(() => expect(vi.mocked(service.listSessions).mock.calls.length).toBeGreaterThan(loads));
  });

  it('"Отмена" sends nothing; a failed stop shows its toast', async () => {
    vi.mocked(service.stopSession).mockRejectedValue(new Error('refused'));
    renderSessions();
    await userEvent.click(within(await rowOf('Aidar')).getByRole('button', { name: 'Завершить' }));
    await userEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Отмена' }));
    expect(service.stopSession).not.toHaveBeenCalled();
    await userEvent.click(within(await rowOf('Aidar')).getByRole('button', { name: 'Завершить' }));
    const confirms = await screen.findAllByRole('dialog');
    await userEvent.click(within(confirms.at(-1)!).getByRole('button', { name: 'Завершить' }));
    await waitFor(() => expect(message.error).toHaveBeenCalledWith('Ошибка при завершении сессии'));
  });
});
