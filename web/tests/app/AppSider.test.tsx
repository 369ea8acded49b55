import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, useLocation } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AppSider } from '../../src/components/layout/AppSider';
import { getOrders, type Order } from '../../src/services/orders.service';
import i18n from '../../src/shared/i18n';

const auth: { token?: string; tenantId?: string } = {};
vi.mock('../../src/shared/auth', () => ({ useAuth: () => auth }));
vi.mock('../../src/services/orders.service', () => ({ getOrders: vi.fn() }));

let queryClient: QueryClient;

function Where() {
  const { pathname, search } = useLocation();
  return <p data-testid="where">{pathname + search}</p>;
}

function renderSider(path = '/') {
  return render(
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={[path]} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
        <AppSider />
        <Where />
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

const item = (label: string) => screen.getByRole('menuitem', { name: new RegExp(label) });
const badgeOf = (label: string) => item(label).querySelector('.ant-badge-count')?.getAttribute('title') ?? null;
const selected = () =>
  [...document.querySelectorAll('.ant-menu-item-selected .ant-menu-title-content')].map(
    (node) => node.firstChild?.textContent,
  );
const orders = (count: number) => Array.from({ length: count }, (_, index) => ({ id: `o${index}` }) as Order);
// The cache tells its readers on a zero-delay timer.
const flush = () => act(() => vi.advanceTimersByTimeAsync(0));

beforeEach(async () => {
  await act(() => i18n.changeLanguage('ru'));
  auth.token = 'tok';
  auth.tenantId = 't1';
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  vi.mocked(getOrders).mockReset().mockResolvedValue([]);
});

describe('AppSider selection', () => {
  it.each([
    ['/', 'Дашборд'],
    ['/stations', 'Станции'],
    ['/stations/pending', 'Станции'],
    ['/sessions/new', 'Сессии'],
    ['/pc-groups', 'Группы ПК'],
    ['/analytics', 'Аналитика'],
    ['/settings', 'Настройки'],
    ['/no-such-page', undefined],
    ['/dashboard', undefined],
  ])('%s selects %s', (path, label) => {
    renderSider(path);
    expect(selected()).toEqual(label === undefined ? [] : [label]);
  });

  it('shows the groups in order, and a click opens the item as a new entry', async () => {
    renderSider('/stations');
    const groups = [...document.querySelectorAll('.ant-menu-item-group-title')].map((node) => node.textContent);
    expect(groups).toEqual(['УПРАВЛЕНИЕ', 'НАСТРОЙКИ', 'ОТЧЁТЫ']);
    await userEvent.click(item('Тарифы'));
    expect(screen.getByTestId('where')).toHaveTextContent('/tariffs');
    expect(selected()).toEqual(['Тарифы']);
  });
});

describe('AppSider badges', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('counts the pending rows the push channel writes, without asking for stations', async () => {
    renderSider();
    await flush();
    expect(badgeOf('Станции')).toBeNull();

    const rows = (statuses: string[]) => statuses.map((status, index) => ({ id: `s${index}`, status }));
    const write = async (key: string[], data: unknown) => {
      queryClient.setQueryData(key, data);
      await flush();
    };
    await write(['stations', 't1'], rows(['pending', 'online', 'pending']));
    expect(badgeOf('Станции')).toBe('2');
    await write(['stations', 't1'], rows(['pending']));
    expect(badgeOf('Станции')).toBe('1');
    await write(['stations', 'another-club'], rows(['pending', 'pending', 'pending']));
    expect(badgeOf('Станции')).toBe('1');
    await write(['stations', 't1'], rows(['online']));
    expect(badgeOf('Станции')).toBeNull();

    await act(() => vi.advanceTimersByTimeAsync(120_000));
    expect(queryClient.getQueryState(['stations', 't1'])?.fetchStatus).toBe('idle');
    expect(vi.mocked(getOrders).mock.calls.every(([, , filters]) => filters?.status === 'pending')).toBe(true);
  });

  it("asks for today's pending orders once a minute; a failed refetch keeps the count", async () => {
    vi.mocked(getOrders).mockResolvedValueOnce(orders(3));
    renderSider();
    await flush();
    expect(getOrders).toHaveBeenCalledExactlyOnceWith('tok', 't1', { status: 'pending', today_only: true });
    expect(badgeOf('Бар')).toBe('3');

    vi.mocked(getOrders).mockResolvedValueOnce(orders(1));
    await act(() => vi.advanceTimersByTimeAsync(59_999));
    expect(getOrders).toHaveBeenCalledTimes(1);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(getOrders).toHaveBeenCalledTimes(2);
    await vi.waitFor(() => expect(badgeOf('Бар')).toBe('1'));

    vi.mocked(getOrders).mockRejectedValueOnce(new Error('server down'));
    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(getOrders).toHaveBeenCalledTimes(3);
    await vi.waitFor(() => expect(queryClient.getQueryState(['orders-pending-sidebar', 't1'])?.status).toBe('error'));
    await flush();
    expect(badgeOf('Бар')).toBe('1');
  });

  it.each([
    ['no pending order', () => Promise.resolve(orders(0))],
    ['a failed first load', () => Promise.reject(new Error('server down'))],
  ])('shows no orders badge after %s', async (_case, reply) => {
    vi.mocked(getOrders).mockImplementation(reply);
    renderSider();
    await flush();
    expect(getOrders).toHaveBeenCalledTimes(1);
    expect(badgeOf('Бар')).toBeNull();
  });

  it('does not ask without a token', async () => {
    auth.token = undefined;
    renderSider();
    await act(() => vi.advanceTimersByTimeAsync(120_000));
    expect(getOrders).not.toHaveBeenCalled();
    expect(badgeOf('Бар')).toBeNull();
  });

  it('reuses a count younger than 30 s when the menu mounts again', async () => {
    vi.mocked(getOrders).mockResolvedValue(orders(2));
    renderSider().unmount();
    await flush();
    await act(() => vi.advanceTimersByTimeAsync(29_000));
    renderSider().unmount();
    await flush();
    expect(getOrders).toHaveBeenCalledTimes(1);

    await act(() => vi.advanceTimersByTimeAsync(2_000));
    renderSider();
    await flush();
    expect(getOrders).toHaveBeenCalledTimes(2);
    expect(badgeOf('Бар')).toBe('2');
  });
});
