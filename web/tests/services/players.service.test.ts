// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import {
  createPlayer,
  getPlayer,
  getPlayerTransactions,
  listPlayers,
  updatePlayerBalance,
} from '../../src/services/players.service';
import { itSendsEachRequest, useRecordingApi, type RequestRow } from './recordingApi';

const recording = useRecordingApi();

const requests: RequestRow[] = [
  ['listPlayers', (t, x) => listPlayers(t, undefined, x), 'GET', '/players', '', undefined, { listIn: 'players' }],
  [
    'listPlayers paged search',
    (t, x) => listPlayers(t, { search: ' Ali', page: 2, page_size: 20 }, x),
    'GET',
    '/players',
    '?search=+Ali&page=2&page_size=20',
    undefined,
    { listIn: 'players' },
  ],
  ['getPlayer', (t, x) => getPlayer('p-1', t, x), 'GET', '/players/p-1', '', undefined, 'object'],
  [
    'updatePlayerBalance',
    (t, x) => updatePlayerBalance('p-1', { amount: -500, note: '' }, t, x),
    'POST',
    '/players/p-1/balance',
    '',
    { amount: -500, note: '' },
    'object',
  ],
  [
    'createPlayer',
    (t, x) => createPlayer({ username: 'player123', password: 'pass', initial_balance: 0 }, t, x),
    'POST',
    '/players',
    '',
    { username: 'player123', password: 'pass', initial_balance: 0 },
    'object',
  ],
  [
    'getPlayerTransactions',
    (t, x) => getPlayerTransactions('p-1', { page_size: 50 }, t, x),
    'GET',
    '/players/p-1/transactions',
    '?page_size=50',
    undefined,
    { listIn: 'transactions' },
  ],
];

describe('player requests', () => {
  itSendsEachRequest(recording, requests);

  it.each([
    [{ page_size: 20 }, '?page_size=20'],
    [{ search: undefined, page: 1 }, '?page=1'],
    [{}, ''],
  ])('listPlayers query %j -> %j', async (params, query) => {
    recording.reply(200, { players: [] });
    await listPlayers('tok', params, 'tenant-1');
    expect(recording.requests[0].query).toBe(query);
  });

  it('sends a balance change without a note field when the note is absent', async () => {
    await updatePlayerBalance('p-1', { amount: 100 });
    expect(recording.requests[0].body).toEqual({ amount: 100 });
  });

  it('resolves to the reply body as it came', async () => {
    const reply = { players: [{ id: 'p-1', username: 'ali', balance: 0 }], total: 57 };
    recording.reply(200, reply);
    await expect(listPlayers()).resolves.toEqual(reply);
  });

  it('a failed creation rejects with the client error and its reply body', async () => {
    recording.reply(400, { detail: 'Username already taken' });
    await expect(createPlayer({ username: 'ali', password: 'pass' })).rejects.toMatchObject({
      response: { status: 400, data: { detail: 'Username already taken' } },
    });
  });
});
