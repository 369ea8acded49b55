import assert from 'node:assert/strict';
import { after, beforeEach, describe, test } from 'node:test';
import { WebSocket } from 'ws';
import { call, forgeToken, signIn, startTestServer, TENANT, type TestServer } from './helpers.ts';

const server = await startTestServer();
const ticking = await startTestServer({ pushIntervalMs: 200 });
const quiet = await startTestServer();
const { token } = await signIn(server);
const open: WebSocket[] = [];
beforeEach(() => server.control('/reset'));
after(() => open.forEach((socket) => socket.terminate()));

interface Update {
  type: string;
  data: { stations: { id: string; status: string }[]; sessions: unknown[]; reservations: unknown[] };
}

/** Opens the channel; resolves with the socket and a reader of its messages, or with the refusal's status. */
function connect(target: TestServer, protocols: string[], query = `tenant_id=${TENANT}`, path = '/api/v1/ws') {
  return new Promise<{ socket: WebSocket; next: () => Promise<Update> } | number>((resolve, reject) => {
    const socket = new WebSocket(`ws://127.0.0.1:${target.port}${path}?${query}`, protocols);
    open.push(socket);
    const queue: Update[] = [];
    const waiting: ((update: Update) => void)[] = [];
    socket.on('message', (data) => {
      const update = JSON.parse(String(data)) as Update;
      const waiter = waiting.shift();
      if (waiter) waiter(update);
      else queue.push(update);
    });
    const next = () => new Promise<Update>((take) => (queue.length ? take(queue.shift()!) : waiting.push(take)));
    socket.once('open', () => resolve({ socket, next }));
    socket.once('unexpected-response', (_req, res) => resolve(res.statusCode ?? 0));
    socket.once('error', reject);
  });
}

async function connected(target: TestServer) {
  const result = await connect(target, [`Bearer.${token}`]);
  assert.notEqual(typeof result, 'number', 'the channel refused a valid token');
  return result as Exclude<typeof result, number>;
}

const closed = (socket: WebSocket) => new Promise<number>((resolve) => socket.once('close', (code) => resolve(code)));

describe('handshake', () => {
  test("accepts the one Bearer subprotocol and sends the tenant's lists at once", async () => {
    const { socket, next } = await connected(server);
    assert.equal(socket.protocol, `Bearer.${token}`);
    const first = await next();
    assert.equal(first.type, 'update');
    assert.equal(first.data.stations.length, 10);
    assert.deepEqual(Object.keys(first.data.stations[0]!).sort(), [
      'group_id',
      'hostname',
      'id',
      'last_seen_at',
      'name',
      'status',
      'tenant_id',
    ]);
    assert.ok(first.data.sessions.length > 0 && first.data.reservations.length > 0);
    // The tariff a session is charged by stays with the server.
    assert.deepEqual(Object.keys(first.data.sessions[0]!).sort(), [
      'amount_charged',
      'end_time',
      'id',
      'start_time',
      'station_id',
      'status',
      'tenant_id',
      'user_id',
    ]);
    socket.close();
  });

  test('refuses anything else', async () => {
    const player = await signIn(server, { email: 'player@zuno.club', password: 'ZunoPlayer2026' });
    const newstaff = await signIn(server, { email: 'newstaff@zuno.club', password: 'ChangeMe2026' });
    const now = Math.floor(Date.now() / 1000);
    const cases: [string, string[], string, string, number][] = [
      ['no subprotocol', [], `tenant_id=${TENANT}`, '/api/v1/ws', 401],
      ['two subprotocols', [`Bearer.${token}`, 'chat'], `tenant_id=${TENANT}`, '/api/v1/ws', 401],
      ['other scheme', [`Token.${token}`], `tenant_id=${TENANT}`, '/api/v1/ws', 401],
      ['empty token', ['Bearer.'], `tenant_id=${TENANT}`, '/api/v1/ws', 401],
      ['bad token', ['Bearer.abc.def.ghi'], `tenant_id=${TENANT}`, '/api/v1/ws', 401],
      [
        'expired token',
        [`Bearer.${await forgeToken({ iat: now - 90, exp: now - 30 })}`],
        `tenant_id=${TENANT}`,
        '/api/v1/ws',
        401,
      ],
      ['other tenant', [`Bearer.${token}`], 'tenant_id=other-club', '/api/v1/ws', 403],
      ['no tenant', [`Bearer.${token}`], '', '/api/v1/ws', 403],
      ['foreign role', [`Bearer.${player.token}`], `tenant_id=${TENANT}`, '/api/v1/ws', 403],
      ['password change due', [`Bearer.${newstaff.token}`], `tenant_id=${TENANT}`, '/api/v1/ws', 403],
      ['other path', [`Bearer.${token}`], `tenant_id=${TENANT}`, '/api/v1/socket', 404],
    ];
    for (const [name, protocols, query, path, status] of cases)
      assert.equal(await connect(server, protocols, query, path), status, name);
  });

  test('closes the channel when its token expires', async () => {
    const now = Math.floor(Date.now() / 1000);
    const short = await forgeToken({ iat: now, exp: now + 1 });
    const result = await connect(server, [`Bearer.${short}`]);
    assert.notEqual(typeof result, 'number');
    assert.equal(await closed((result as { socket: WebSocket }).socket), 1008);
  });
});

describe('updates', () => {
  test('a change is pushed at once', async () => {
    const { next } = await connected(server);
    await next();
    await call(server, 'POST', '/stations/st-09/approve', { token, body: {} });
    const update = await next();
    assert.equal(update.data.stations.find((station) => station.id === 'st-09')?.status, 'online');
  });

  test('every change of what the channel carries is pushed at once, and no other change is', async () => {
    const booking = { user_id: 'plr-dana', start_time: '2026-12-20T07:00:00.000Z', duration_minutes: 60 };
    const sale = { operator_id: 'admin', type: 'sale', amount: 100, currency: 'KZT' };
    const cases: [method: string, path: string, body: unknown, pushed: boolean][] = [
      ['POST', '/stations', { name: 'PC-11', host: '10.0.0.11' }, true],
      ['PATCH', '/stations/st-01', { notes: 'Loud fan' }, true],
      ['PATCH', '/stations/st-01', {}, false],
      ['POST', '/stations/st-09/approve', undefined, true],
      ['POST', '/stations/st-10/reject', undefined, true],
      ['POST', '/reservations', booking, true],
      ['POST', '/reservations/rsv-01/activate', undefined, true],
      ['POST', '/reservations/rsv-02/cancel', undefined, true],
      ['DELETE', '/reservations/rsv-03', undefined, true],
      ['DELETE', '/pc-groups/grp-vip', undefined, true],
      ['PATCH', '/pc-groups/grp-vip', { name: 'VIP+' }, false],
      ['POST', '/games', { name: 'Chess' }, false],
      ['PATCH', '/tariffs/trf-vip', { name: 'VIP+' }, false],
      ['POST', '/memberships/mbr-01/cancel', undefined, false],
      ['POST', '/cash', sale, false],
    ];
    const marker = { stations: [{ id: 'st-marker', name: 'MARKER', status: 'online' }] };
    for (const [method, path, body, pushed] of cases) {
      const name = `${method} ${path} ${JSON.stringify(body)}`;
      await server.control('/reset');
      const { socket, next } = await connected(server);
      await next();
      assert.ok((await call(server, method, path, { token, body })).status < 300, name);
      // The marker's push is the first to come unless the route pushed its change before answering.
      await server.control('/state', marker);
      assert.equal((await next()).data.stations[0]?.id !== 'st-marker', pushed, name);
      socket.close();
    }
  });

  test('updates also come at the steady interval without changes', async () => {
    const { next } = await connected(ticking);
    await next();
    await next();
    const tick = Date.now();
    assert.equal((await next()).type, 'update');
    assert.ok(Date.now() - tick >= 100, 'ticks come at the interval, not in a burst');
  });
});

describe('test control', () => {
  test('/state replaces the station list and pushes it; /reset brings the seed back', async () => {
    const { next } = await connected(server);
    await next();
    const stations = [
      { id: 'p1', name: 'NEW-1', status: 'pending' },
      { id: 'p2', name: 'NEW-2', status: 'pending' },
    ];
    assert.equal((await server.control('/state', { stations })).status, 200);
    assert.deepEqual(
      (await next()).data.stations.map((station) => station.status),
      ['pending', 'pending'],
    );
    const listed = await call(server, 'GET', '/stations?status=pending', { token });
    assert.deepEqual(
      listed.body.map((station: { id: string; host: string }) => station.id),
      ['p1', 'p2'],
    );
    await server.control('/reset');
    assert.equal((await next()).data.stations.length, 10);
    for (const body of [{ stations: [{ id: 'x' }] }, { stations: 'none' }, {}])
      assert.equal((await server.control('/state', body)).status, 422);
  });

  test('/floor lays out N stations in G groups and pushes them; each shift changes every station', async () => {
    const { next } = await connected(server);
    await next();
    assert.deepEqual(await (await server.control('/floor', { stations: 25, groups: 10 })).json(), {
      stations: 25,
      groups: 10,
      shift: 0,
    });
    const first = (await next()).data.stations as { id: string; status: string; group_id: string }[];
    assert.equal(first.length, 25);
    assert.equal(new Set(first.map((station) => station.id)).size, 25);
    const groups = await call(server, 'GET', '/pc-groups', { token });
    assert.equal(groups.body.length, 10);
    const perGroup = groups.body.map(
      ({ id }: { id: string }) => first.filter((station) => station.group_id === id).length,
    );
    assert.ok(
      perGroup.every((count: number) => count === 2 || count === 3),
      `stations per group: ${perGroup}`,
    );

    await server.control('/floor', { stations: 25, shift: 1 });
    const shifted = (await next()).data.stations;
    assert.ok(
      shifted.every((station, index) => station.id === first[index]!.id && station.status !== first[index]!.status),
    );
    const listed = await call(server, 'GET', '/stations', { token });
    assert.deepEqual(
      listed.body.map((station: { status: string }) => station.status),
      shifted.map((station) => station.status),
    );

    const refused = [
      {},
      { stations: 0 },
      { stations: 10_001 },
      { stations: 2.5 },
      { stations: 5, groups: 0 },
      { stations: 5, shift: -1 },
      { stations: 'many' },
    ];
    for (const body of refused) assert.equal((await server.control('/floor', body)).status, 422, JSON.stringify(body));
  });

  test('/push sends now; /drop cuts every socket', async () => {
    const { socket, next } = await connected(quiet);
    await next();
    assert.deepEqual(await (await quiet.control('/push')).json(), { sent: 1 });
    await next();
    const gone = closed(socket);
    assert.deepEqual(await (await quiet.control('/drop')).json(), { dropped: 1 });
    assert.equal(await gone, 1006);
  });

  test('/refuse turns new connections away for a while', async () => {
    await server.control('/refuse', { ms: 400 });
    assert.equal(await connect(server, [`Bearer.${token}`]), 503);
    await new Promise((resolve) => setTimeout(resolve, 450));
    (await connected(server)).socket.close();
    for (const body of [{}, { ms: -1 }, { ms: 'soon' }])
      assert.equal((await server.control('/refuse', body)).status, 422);
  });

  test('unknown control paths and methods are refused', async () => {
    assert.equal((await server.control('/nothing')).status, 404);
    assert.equal((await fetch(`http://127.0.0.1:${new URL(server.base).port}/drop`, { method: 'POST' })).status, 404);
  });
});
