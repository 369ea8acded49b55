import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { call, signIn, startTestServer } from './helpers.ts';

const server = await startTestServer();
const { token } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
const usernames = (rows: { username: string }[]) => rows.map((row) => row.username);
beforeEach(() => server.control('/reset'));

describe('listing and reading', () => {
  test('pages of 20 by default, searched by user name without regard to case', async () => {
    const cases: [string, number, string[] | number][] = [
      ['', 23, 20],
      ['?page=2', 23, 3],
      ['?page=2&page_size=10', 23, 10],
      ['?page=9', 23, 0],
      ['?search=DAN', 1, ['dana_k']],
      ['?search=ar&page_size=3', 5, ['aidar', 'aruzhan', 'arman']],
      ['?search=nobody', 0, []],
    ];
    for (const [query, total, expected] of cases) {
      const { body } = await api('GET', `/players${query}`);
      assert.equal(body.total, total, query);
      if (typeof expected === 'number') assert.equal(body.players.length, expected, query);
      else assert.deepEqual(usernames(body.players), expected, query);
    }
    for (const query of ['?page=0', '?page_size=x'])
      assert.equal((await api('GET', `/players${query}`)).status, 422, query);
  });

  test("rows count the player's running sessions; the detail adds the last session", async () => {
    const { players } = (await api('GET', '/players?search=aidar')).body;
    assert.deepEqual(Object.keys(players[0]), [
      'id',
      'username',
      'created_at',
      'balance',
      'active_sessions',
      'total_sessions',
      'total_playtime_minutes',
    ]);
    assert.equal(players[0].active_sessions, 1);
    const detail = (await api('GET', '/players/plr-aidar')).body;
    assert.deepEqual({ ...detail, last_session_at: undefined }, { ...players[0], last_session_at: undefined });
    assert.equal(typeof detail.last_session_at, 'string');
    assert.equal((await api('GET', '/players/plr-yerlan')).body.last_session_at, null);
    assert.equal((await api('GET', '/players/plr-nobody')).status, 404);
  });
});

describe('balance', () => {
  test('a deposit and a withdrawal move the balance and land first in the history', async () => {
    const deposit = await api('POST', '/players/plr-timur/balance', { amount: 700, note: '' });
    assert.deepEqual(
      { ...deposit.body, transaction_id: undefined },
      { transaction_id: undefined, type: 'admin_deposit', amount: 700, balance_before: 0, balance_after: 700 },
    );
    const withdraw = (await api('POST', '/players/plr-timur/balance', { amount: -500 })).body;
    assert.deepEqual([withdraw.type, withdraw.balance_after], ['admin_withdraw', 200]);
    assert.equal((await api('GET', '/players/plr-timur')).body.balance, 200);
    const history = (await api('GET', '/players/plr-timur/transactions?page_size=50')).body;
    assert.equal(history.total, 4);
    assert.deepEqual(
      history.transactions.slice(0, 2).map((row: { amount: number; note: string | null }) => [row.amount, row.note]),
      [
        [-500, null],
        [700, ''],
      ],
    );
    assert.deepEqual(Object.keys(history.transactions[0]), [
      'id',
      'type',
      'amount',
      'balance_before',
      'balance_after',
      'note',
      'created_at',
    ]);
  });

  test('refuses what would not be a change or would overdraw', async () => {
    const cases: [unknown, number][] = [
      [{ amount: 0 }, 422],
      [{}, 422],
      [{ amount: '100' }, 422],
      [{ amount: 100, note: 5 }, 422],
      [{ amount: -1 }, 400],
    ];
    for (const [body, status] of cases)
      assert.equal((await api('POST', '/players/plr-timur/balance', body)).status, status, JSON.stringify(body));
    assert.equal((await api('GET', '/players/plr-timur')).body.balance, 0);
    assert.equal((await api('POST', '/players/plr-nobody/balance', { amount: 5 })).status, 404);
  });
});

describe('creating', () => {
  test('creates a player with its starting balance on record', async () => {
    const res = await api('POST', '/players', {
      username: 'newbie',
      password: 'pass',
      full_name: '',
      initial_balance: 1000,
    });
    assert.equal(res.status, 201);
    assert.deepEqual([res.body.username, res.body.balance, typeof res.body.message], ['newbie', 1000, 'string']);
    assert.equal((await api('GET', '/players?search=newbie')).body.total, 1);
    assert.equal((await api('GET', `/players/${res.body.id}/transactions`)).body.transactions[0].amount, 1000);
    assert.equal(
      (await api('POST', '/players', { username: 'plain', password: 'pass', initial_balance: null })).body.balance,
      0,
    );
  });

  test('refuses bad bodies and a taken user name', async () => {
    const cases: [unknown, number][] = [
      [{ password: 'pass' }, 422],
      [{ username: 'ab', password: 'pass' }, 422],
      [{ username: 'abc', password: '123' }, 422],
      [{ username: 'abc', password: 'pass', initial_balance: -5 }, 422],
      [{ username: 'abc', password: 'pass', email: 1 }, 422],
      [{ username: 'DANA_K', password: 'pass' }, 409],
    ];
    for (const [body, status] of cases)
      assert.equal((await api('POST', '/players', body)).status, status, JSON.stringify(body));
  });
});
