import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { call, signIn, startTestServer, TENANT } from './helpers.ts';

const server = await startTestServer();
const { token } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
const ids = (rows: { id: string }[]) => rows.map((row) => row.id);
beforeEach(() => server.control('/reset'));

describe('listing and reading', () => {
  test('the seed has every status, pending ones included', async () => {
    const { body } = await api('GET', '/stations');
    const statuses = new Set(body.map((row: { status: string }) => row.status));
    assert.deepEqual([...statuses].sort(), ['maintenance', 'occupied', 'offline', 'online', 'pending', 'suspended']);
    assert.ok(body.every((row: { tenant_id: string }) => row.tenant_id === TENANT));
  });

  test('filters by status and pages', async () => {
    const cases: [string, number | string[]][] = [
      ['?status=pending', ['st-09', 'st-10']],
      ['?status=unknown', []],
      ['?page=2&page_size=3', ['st-04', 'st-05', 'st-06']],
      ['?page=4&page_size=3', ['st-10']],
      ['?page_size=0', 422],
      ['?page=x', 422],
    ];
    for (const [query, expected] of cases) {
      const res = await api('GET', `/stations${query}`);
      if (typeof expected === 'number') assert.equal(res.status, expected, query);
      else assert.deepEqual(ids(res.body), expected, query);
    }
  });

  test('reads one station; an unknown id is 404', async () => {
    const one = await api('GET', '/stations/st-07');
    assert.deepEqual([one.body.name, one.body.notes], ['VIP-01', 'Замена блока питания\nЖдём запчасть до пятницы']);
    assert.equal((await api('GET', '/stations/st-99')).status, 404);
    assert.equal((await api('GET', '/stations/%E0%A4%A')).status, 400);
  });
});

describe('creating and editing', () => {
  test("creates a station in the caller's tenant, offline unless told", async () => {
    const res = await api('POST', '/stations', { name: 'PC-11', host: 'AA:BB:CC:00:00:11', notes: null });
    assert.equal(res.status, 201);
    assert.deepEqual([res.body.tenant_id, res.body.status, res.body.notes], [TENANT, 'offline', null]);
    const listed = await api('GET', '/stations');
    assert.ok(ids(listed.body).includes(res.body.id));
    assert.equal(
      (await api('POST', '/stations', { name: 'PC-12', host: '10.0.0.12', status: 'online', tenant_id: TENANT })).body
        .status,
      'online',
    );
  });

  test('refuses bad create bodies', async () => {
    const cases: [unknown, number][] = [
      [{ host: '10.0.0.1' }, 422],
      [{ name: '', host: '10.0.0.1' }, 422],
      [{ name: 'PC', host: 7 }, 422],
      [{ name: 'PC', host: '10.0.0.1', status: 'broken' }, 422],
      [{ name: 'PC', host: '10.0.0.1', notes: 5 }, 422],
      [{ name: 'PC', host: '10.0.0.1', tenant_id: 'other-club' }, 403],
      [['PC'], 422],
    ];
    for (const [body, status] of cases)
      assert.equal((await api('POST', '/stations', body)).status, status, JSON.stringify(body));
    assert.equal((await call(server, 'POST', '/stations', { token, rawBody: '{name:' })).status, 400);
  });

  test('PATCH changes only the given keys, null clears, and wrong types are refused', async () => {
    const cleared = await api('PATCH', '/stations/st-07', { notes: null, config: { fan: 'max' } });
    assert.deepEqual([cleared.body.notes, cleared.body.config, cleared.body.name], [null, { fan: 'max' }, 'VIP-01']);
    const same = await api('PATCH', '/stations/st-07', {});
    assert.equal(same.body.updated_at, cleared.body.updated_at);
    const cases: unknown[] = [
      { name: null },
      { name: 3 },
      { status: 'broken' },
      { config: [] },
      { last_seen_at: 'yesterday' },
      { notes: {} },
    ];
    for (const body of cases)
      assert.equal((await api('PATCH', '/stations/st-07', body)).status, 422, JSON.stringify(body));
    assert.equal((await api('PATCH', '/stations/st-99', { notes: 'x' })).status, 404);
  });
});

describe('approval', () => {
  test('approving brings a pending station online; rejecting removes it; other stations are refused', async () => {
    const approved = await api('POST', '/stations/st-09/approve', {});
    assert.deepEqual([approved.status, approved.body.status], [200, 'online']);
    const rejected = await api('POST', '/stations/st-10/reject', {});
    assert.deepEqual([rejected.status, rejected.body], [204, undefined]);
    assert.equal((await api('GET', '/stations/st-10')).status, 404);
    for (const path of ['/stations/st-09/approve', '/stations/st-01/reject']) {
      const refused = await api('POST', path, {});
      assert.equal(refused.status, 409, path);
      assert.match(refused.body.detail, /not awaiting approval/);
    }
  });
});

describe('commands and wake-up', () => {
  test('commands reach connected stations only', async () => {
    const sent = await api('POST', '/stations/st-01/commands', {
      command_type: 'show_message',
      payload: { message: 'Через 10 минут закрываемся', duration: 10 },
    });
    assert.equal(sent.status, 200);
    assert.deepEqual([sent.body.type, sent.body.payload.duration], ['show_message', 10]);
    assert.ok(sent.body.id && !Number.isNaN(Date.parse(sent.body.issued_at)));
    const cases: [string, unknown, number][] = [
      ['st-02', { command_type: 'lock_screen' }, 200],
      ['st-05', { command_type: 'restart', payload: {} }, 409],
      ['st-09', { command_type: 'restart' }, 409],
      ['st-01', { command_type: 'format_disk' }, 422],
      ['st-01', {}, 422],
      ['st-01', { command_type: 'show_message', payload: { title: 'Без текста' } }, 422],
      ['st-01', { command_type: 'restart', payload: 'now' }, 422],
      ['st-99', { command_type: 'restart' }, 404],
    ];
    for (const [id, body, status] of cases)
      assert.equal(
        (await api('POST', `/stations/${id}/commands`, body)).status,
        status,
        `${id} ${JSON.stringify(body)}`,
      );
  });

  test('the restart action answers with the station and the time', async () => {
    const res = await api('POST', '/stations/st-04/actions/restart', {});
    assert.equal(res.body.station_id, 'st-04');
    assert.ok(!Number.isNaN(Date.parse(res.body.issued_at)));
    assert.equal((await api('POST', '/stations/st-05/actions/restart', {})).status, 409);
  });

  test('wake-up needs a MAC address and explains itself either way', async () => {
    const woke = await api('POST', '/stations/st-05/wake', {});
    assert.deepEqual(
      [woke.body.station_id, woke.body.mac_address, woke.body.status],
      ['st-05', 'AA:BB:CC:00:00:05', 'sent'],
    );
    assert.match(woke.body.message, /PC-05/);
    const refused = await api('POST', '/stations/st-06/wake', {});
    assert.equal(refused.status, 409);
    assert.match(refused.body.detail, /no MAC address/);
  });

  test('bulk actions report each station', async () => {
    const command = await api('POST', '/stations/bulk/command', {
      station_ids: ['st-01', 'st-05', 'st-99'],
      command_type: 'restart',
    });
    assert.deepEqual([command.body.total, command.body.successful, command.body.failed], [3, 1, 2]);
    assert.deepEqual(
      command.body.results.map((r: { success: boolean }) => r.success),
      [true, false, false],
    );
    assert.equal(command.body.results[0].error, null);
    assert.match(command.body.results[2].error, /not found/);
    const wake = await api('POST', '/stations/bulk/wake', { station_ids: ['st-05', 'st-06'] });
    assert.deepEqual([wake.body.successful, wake.body.failed], [1, 1]);
    const cases: [string, unknown][] = [
      ['/stations/bulk/wake', { station_ids: 'st-05' }],
      ['/stations/bulk/wake', { station_ids: [5] }],
      ['/stations/bulk/wake', {}],
      ['/stations/bulk/command', { station_ids: ['st-01'] }],
    ];
    for (const [path, body] of cases) assert.equal((await api('POST', path, body)).status, 422, JSON.stringify(body));
  });
});
