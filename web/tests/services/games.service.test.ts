// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import {
  createGame,
  deleteGame,
  getGames,
  getGenres,
  getPopularGames,
  updateGame,
  type GameFilters,
} from '../../src/services/games.service';
import { itSendsEachRequest, useRecordingApi, type RequestRow } from './recordingApi';

const recording = useRecordingApi();

const requests: RequestRow[] = [
  ['getGames', (t, x) => getGames(t, x), 'GET', '/games', '', undefined, 'list'],
  [
    'getGames with inactive',
    (t, x) => getGames(t, x, { include_inactive: true }),
    'GET',
    '/games',
    '?include_inactive=true',
    undefined,
    'list',
  ],
  ['getGenres', (t, x) => getGenres(t, x), 'GET', '/games/genres', '', undefined, 'list'],
  ['getPopularGames', (t, x) => getPopularGames(t, x), 'GET', '/games/stats/popular', '?limit=10', undefined, 'list'],
  [
    'getPopularGames top 5',
    (t, x) => getPopularGames(t, x, 5),
    'GET',
    '/games/stats/popular',
    '?limit=5',
    undefined,
    'list',
  ],
  [
    'createGame',
    (t, x) => createGame({ name: 'Dota 2', sort_order: 0 }, t, x),
    'POST',
    '/games',
    '',
    { name: 'Dota 2', sort_order: 0 },
    'object',
  ],
  [
    'updateGame',
    (t, x) => updateGame('gm-1', { name: 'CS2', is_active: false }, t, x),
    'PUT',
    '/games/gm-1',
    '',
    { name: 'CS2', is_active: false },
    'object',
  ],
  ['deleteGame', (t, x) => deleteGame('gm-1', t, x), 'DELETE', '/games/gm-1', '', undefined, 'none'],
];

describe('game requests', () => {
  itSendsEachRequest(recording, requests);

  it.each([
    [
      { genre: 'FPS', popular_only: false, new_only: true, search: 'cs' },
      '?genre=FPS&popular_only=false&new_only=true&search=cs',
    ],
    [{ genre: undefined, search: null } as unknown as GameFilters, ''],
  ])('getGames filters %j -> %j', async (filters, query) => {
    recording.reply(200, []);
    await getGames('tok', 'tenant-1', filters);
    expect(recording.requests[0].query).toBe(query);
  });

  it('resolves to the reply body as it came, except the delete', async () => {
    const reply = [{ id: 'gm-1', name: 'CS2' }];
    recording.reply(200, reply);
    await expect(getGames()).resolves.toEqual(reply);
    await expect(deleteGame('gm-1')).resolves.toBeUndefined();
  });

  it('a failed request rejects with the client error', async () => {
    recording.reply(404, { detail: 'Game not found' });
    await expect(updateGame('gm-1', {})).rejects.toMatchObject({ response: { status: 404 } });
  });
});
