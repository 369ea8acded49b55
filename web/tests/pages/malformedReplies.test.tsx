import { act, screen, waitFor } from '@testing-library/react';
import type { ComponentType } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ErrorBoundary } from '../../src/components/ErrorBoundary';
import AnalyticsPage from '../../src/pages/analytics/AnalyticsPage';
import BarMenuPage from '../../src/pages/bar/BarMenuPage';
import CashPage from '../../src/pages/cash/CashPage';
import DashboardPage from '../../src/pages/dashboard/DashboardPage';
import GamesPage from '../../src/pages/games/GamesPage';
import MembershipsPage from '../../src/pages/memberships/MembershipsPage';
import PCGroupsPage from '../../src/pages/pcgroups/PCGroupsPage';
import PlayersPage from '../../src/pages/players/PlayersPage';
import ReservationsPage from '../../src/pages/reservations/ReservationsPage';
import SessionsPage from '../../src/pages/sessions/SessionsPage';
import StationsPage from '../../src/pages/stations/StationsPage';
import TariffsPage from '../../src/pages/tariffs/TariffsPage';
import i18n from '../../src/shared/i18n';
import { renderFramePage } from './framePage';
import { useRoutedApi } from './routedApi';

const server = useRoutedApi();

// Each page, and a text it shows when its loads have failed: its empty state, or else its heading.
const PAGES: [string, ComponentType, string][] = [
  ['/', DashboardPage, 'Панель управления'],
  ['/stations', StationsPage, 'No stations found'],
  ['/pc-groups', PCGroupsPage, 'No PC groups created'],
  ['/sessions', SessionsPage, 'Нет активных сессий'],
  ['/reservations', ReservationsPage, 'No reservations'],
  ['/players', PlayersPage, 'Players'],
  ['/memberships', MembershipsPage, 'No memberships'],
  ['/tariffs', TariffsPage, 'Список тарифов'],
  ['/games', GamesPage, 'Все игры'],
  ['/bar', BarMenuPage, 'Управление баром'],
  ['/cash', CashPage, 'No cash operations yet'],
  ['/analytics', AnalyticsPage, 'Нет данных'],
];

// What a proxy or a broken server answers with a success status in place of the club's data.
const REPLIES: [string, unknown][] = [
  ['an HTML page', '<!doctype html><html><body>Service temporarily unavailable</body></html>'],
  ['null', null],
  ['an object where lists belong', { items: [], detail: 'ok' }],
];

const cases = PAGES.flatMap(([path, Page, shown]) =>
  REPLIES.map(([reply, body]) => ({ path, Page, shown, reply, body })),
);

/** Opens the page under the error screen's boundary and waits until its loads are over and it shows the text. */
async function expectStanding(path: string, Page: ComponentType, shown: string) {
  const cache = renderFramePage(
    path,
    <ErrorBoundary>
      <Page />
    </ErrorBoundary>,
  );
  await waitFor(() => expect(server.sent.length).toBeGreaterThan(0));
  await waitFor(() => expect(cache.isFetching()).toBe(0));
  expect(await screen.findByText(shown)).toBeInTheDocument();
  expect(screen.queryByText('Произошла ошибка')).not.toBeInTheDocument();
}

describe('a reply of the wrong shape', () => {
  beforeEach(async () => {
    await act(() => i18n.changeLanguage('ru'));
  });

  it.each(cases)('on $path ($reply) is a failed load: the page stands', async ({ path, Page, shown, body }) => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    server.answerOthers(200, body);
    await expectStanding(path, Page, shown);
    expect(logged).toHaveBeenCalledWith(expect.stringMatching(/^GET \/.*: the reply is not/));
    logged.mockRestore();
  });
});

// What a broken server may put among the records of a list.
const NOT_RECORDS = [null, 7, 'row', [{ id: 'nested' }]];

describe('a list reply whose entries are not records', () => {
  beforeEach(async () => {
    await act(() => i18n.changeLanguage('ru'));
  });

  it.each(PAGES)('on %s costs those entries only: the page stands', async (path, Page, shown) => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    server.answerOthers(200, NOT_RECORDS);
    server.answer('GET /sessions', 200, { sessions: NOT_RECORDS, total: NOT_RECORDS.length });
    server.answer('GET /players', 200, { players: NOT_RECORDS, total: NOT_RECORDS.length });
    await expectStanding(path, Page, shown);
    expect(logged).toHaveBeenCalledWith(
      expect.stringMatching(/^GET \/.*: dropped 4 list entries that are not records$/),
    );
    logged.mockRestore();
  });
});

describe('a refetch answered in the wrong shape', () => {
  it('keeps the rows the page showed', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    server.answer('GET /memberships', 200, [
      {
        id: 'm1',
        user_id: 'plr-0123456789',
        tariff_name: 'Monthly VIP',
        purchased_at: '2026-03-05T10:00:00.000Z',
        expires_at: '2026-04-05T10:00:00.000Z',
        remaining_minutes: null,
        total_minutes: null,
        status: 'active',
      },
    ]);
    const cache = renderFramePage('/memberships', <MembershipsPage />);
    await screen.findByText('Monthly VIP');

    server.answer('GET /memberships', 200, '<html><body>Bad gateway</body></html>');
    await act(() => cache.refetchQueries());
    await waitFor(() => expect(cache.isFetching()).toBe(0));
    expect(cache.getQueryState(['memberships', 'club-1'])?.status).toBe('error');
    expect(screen.getByText('Monthly VIP')).toBeInTheDocument();
    expect(logged).toHaveBeenCalledWith(expect.stringContaining('GET /memberships: the reply is not a list'));
    logged.mockRestore();
  });
});
