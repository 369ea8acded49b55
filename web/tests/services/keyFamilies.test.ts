import { QueryClient, type QueryKey } from '@tanstack/react-query';
import { describe, expect, it } from 'vitest';
import { barKeys } from '../../src/services/bar.queries';
import { cashKeys } from '../../src/services/cash.queries';
import { gameKeys } from '../../src/services/games.queries';
import { membershipKeys } from '../../src/services/memberships.queries';
import { orderKeys } from '../../src/services/orders.queries';
import { pcGroupKeys } from '../../src/services/pcgroups.queries';
import { playerKeys } from '../../src/services/players.queries';
import { reservationKeys } from '../../src/services/reservations.keys';
import { sessionKeys } from '../../src/services/sessions.keys';
import { stationKeys } from '../../src/services/station.keys';
import { tariffKeys } from '../../src/services/tariff.queries';

const CLUB = 'club-1';
const OTHER = 'club-2';

// Every entry the console caches, for two clubs, so that a mark reaching too far shows.
const cached: QueryKey[] = [CLUB, OTHER].flatMap((club) => [
  stationKeys.club(club),
  stationKeys.list(club, ''),
  stationKeys.list(club, 'online'),
  stationKeys.dashboard(club),
  stationKeys.cashPicker(club),
  sessionKeys.club(club),
  sessionKeys.page(club, 'all', 1),
  sessionKeys.page(club, 'active', 2),
  sessionKeys.analytics(club),
  sessionKeys.dashboardStats(club),
  playerKeys.page(club, '', 1),
  playerKeys.page(club, 'ai', 2),
  playerKeys.detail('pl-1', club),
  playerKeys.transactions('pl-1', club),
  playerKeys.analytics(club),
  reservationKeys.club(club),
  reservationKeys.dashboard(club),
  pcGroupKeys.club(club),
  pcGroupKeys.dashboard(club),
  orderKeys.today(club),
  orderKeys.todayStats(club),
  orderKeys.dashboard(club),
  orderKeys.pendingBadge(club),
  cashKeys.list(club, undefined),
  cashKeys.list(club, 'refund'),
  barKeys.categories(club),
  barKeys.items(club),
  gameKeys.library(club),
  gameKeys.genres(club),
  gameKeys.popular(club),
  tariffKeys.club(club),
  membershipKeys.club(club),
]);
cached.push(stationKeys.detail('st-1'), stationKeys.detail('st-2'));

describe('query key families', () => {
  it.each<[string, QueryKey, QueryKey[]]>([
    [
      "the club's stations: the pushed list and every filter's list",
      stationKeys.club(CLUB),
      [
        ['stations', CLUB],
        ['stations', CLUB, ''],
        ['stations', CLUB, 'online'],
      ],
    ],
    ["the stations page's list under one filter", stationKeys.list(CLUB, ''), [['stations', CLUB, '']]],
    [
      "every club's dashboard floor",
      stationKeys.allDashboards,
      [
        ['stations-dashboard', CLUB],
        ['stations-dashboard', OTHER],
      ],
    ],
    ["one station's details", stationKeys.detail('st-1'), [['station', 'st-1']]],
    [
      'every sessions entry of every club',
      sessionKeys.all,
      [
        ['sessions', CLUB],
        ['sessions', CLUB, 'all', 1],
        ['sessions', CLUB, 'active', 2],
        ['sessions', OTHER],
        ['sessions', OTHER, 'all', 1],
        ['sessions', OTHER, 'active', 2],
      ],
    ],
    [
      "the club's sessions",
      sessionKeys.club(CLUB),
      [
        ['sessions', CLUB],
        ['sessions', CLUB, 'all', 1],
        ['sessions', CLUB, 'active', 2],
      ],
    ],
    [
      "every search and page of the club's players",
      playerKeys.club(CLUB),
      [
        ['players', CLUB, '', 1],
        ['players', CLUB, 'ai', 2],
      ],
    ],
    [
      "every player's details",
      playerKeys.allDetails,
      [
        ['player-detail', 'pl-1', CLUB],
        ['player-detail', 'pl-1', OTHER],
      ],
    ],
    [
      "every player's transactions",
      playerKeys.allTransactions,
      [
        ['player-transactions', 'pl-1', CLUB],
        ['player-transactions', 'pl-1', OTHER],
      ],
    ],
    [
      "every club's dashboard orders",
      orderKeys.allDashboards,
      [
        ['bar-orders-dashboard', CLUB],
        ['bar-orders-dashboard', OTHER],
      ],
    ],
    ['the cash operations of all types', cashKeys.list(CLUB, undefined), [['cash', CLUB, undefined]]],
  ])('marking %s stale reaches exactly its members', async (_family, root, members) => {
    const client = new QueryClient();
    for (const key of cached) client.setQueryData(key, []);
    await client.invalidateQueries({ queryKey: root });
    const marked = client
      .getQueryCache()
      .findAll()
      .filter((query) => query.state.isInvalidated)
      .map((query) => query.queryKey);
    expect(marked).toHaveLength(members.length);
    expect(marked).toEqual(expect.arrayContaining(members));
  });
});
