// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import {
  approveStation,
  bulkSendCommand,
  bulkWakeStations,
  createStation,
  getStation,
  listStations,
  rejectStation,
  restartStation,
  sendMessageToStation,
  sendStationCommand,
  shutdownStation,
  updateStation,
  wakeStation,
  type ListStationsParams,
} from '../../src/services/station.service';
import { itSendsEachRequest, useRecordingApi, type RequestRow } from './recordingApi';

const recording = useRecordingApi();

// Each function once, with what must go on the wire apart from the headers.
const requests: RequestRow[] = [
  ['listStations', (t, x) => listStations(t, {}, x), 'GET', '/stations', '', undefined, 'list'],
  [
    'listStations by status',
    (t, x) => listStations(t, { status: 'pending' }, x),
    'GET',
    '/stations',
    '?status=pending',
    undefined,
    'list',
  ],
  ['getStation', (t, x) => getStation('st-1', t, x), 'GET', '/stations/st-1', '', undefined, 'object'],
  [
    'updateStation',
    (t, x) => updateStation('st-1', { notes: 'line 1\nline 2', name: 'PC-02' }, t, x),
    'PATCH',
    '/stations/st-1',
    '',
    { notes: 'line 1\nline 2', name: 'PC-02' },
    'object',
  ],
  [
    'restartStation',
    (t, x) => restartStation('st-1', t, x),
    'POST',
    '/stations/st-1/actions/restart',
    '',
    {},
    'object',
  ],
  [
    'sendStationCommand',
    (t, x) =>
      sendStationCommand('st-1', { command_type: 'show_message', payload: { message: 'Hi', duration: 10 } }, t, x),
    'POST',
    '/stations/st-1/commands',
    '',
    { command_type: 'show_message', payload: { message: 'Hi', duration: 10 } },
    'object',
  ],
  [
    'shutdownStation',
    (t, x) => shutdownStation('st-1', t, x),
    'POST',
    '/stations/st-1/commands',
    '',
    { command_type: 'shutdown' },
    'object',
  ],
  [
    'sendMessageToStation',
    (t, x) => sendMessageToStation('st-1', 'Сообщение от администратора', 'Закрываемся', t, x),
    'POST',
    '/stations/st-1/commands',
    '',
    { command_type: 'show_message', payload: { title: 'Сообщение от администратора', message: 'Закрываемся' } },
    'object',
  ],
  ['approveStation', (t, x) => approveStation('st-1', t, x), 'POST', '/stations/st-1/approve', '', {}, 'object'],
  ['rejectStation', (t, x) => rejectStation('st-1', t, x), 'POST', '/stations/st-1/reject', '', {}, 'none'],
  ['wakeStation', (t, x) => wakeStation('st-1', t, x), 'POST', '/stations/st-1/wake', '', {}, 'object'],
  [
    'bulkSendCommand',
    (t, x) => bulkSendCommand(['a', 'b'], 'lock_screen', t, x),
    'POST',
    '/stations/bulk/command',
    '',
    { station_ids: ['a', 'b'], command_type: 'lock_screen' },
    'object',
  ],
  [
    'bulkWakeStations',
    (t, x) => bulkWakeStations(['a'], t, x),
    'POST',
    '/stations/bulk/wake',
    '',
    { station_ids: ['a'] },
    'object',
  ],
];

describe('station requests', () => {
  itSendsEachRequest(recording, requests);

  it.each([
    [{ status: 'pending', page: undefined, page_size: null } as unknown as ListStationsParams, '?status=pending'],
    [{ status: undefined }, ''],
    [{ status: 'offline', page: 2, page_size: 50 }, '?status=offline&page=2&page_size=50'],
  ])('listStations query %j -> %j', async (params, query) => {
    recording.reply(200, []);
    await listStations('tok', params, 'tenant-1');
    expect(recording.requests[0].query).toBe(query);
  });

  it.each([
    [
      'adds the tenant',
      { name: 'PC-01', host: 'AA:BB' },
      'tenant-1',
      { name: 'PC-01', host: 'AA:BB', tenant_id: 'tenant-1' },
    ],
    [
      'overrides a tenant in the payload',
      { name: 'PC-01', host: 'AA:BB', tenant_id: 'other' },
      'tenant-1',
      { name: 'PC-01', host: 'AA:BB', tenant_id: 'tenant-1' },
    ],
    [
      'leaves the payload alone without a tenant',
      { name: 'PC-01', host: '10.0.0.5', notes: null },
      undefined,
      { name: 'PC-01', host: '10.0.0.5', notes: null },
    ],
  ])('createStation %s', async (_label, payload, tenantId, body) => {
    await createStation(payload, 'tok', tenantId);
    expect(recording.requests[0]).toMatchObject({ method: 'POST', path: '/stations', body });
  });

  it.each([
    ['keeps null, which clears the field', { notes: null, config: null }, { notes: null, config: null }],
    ['drops undefined keys', { name: undefined, notes: 'x' }, { notes: 'x' }],
    ['sends an empty object when nothing is set', { name: undefined }, {}],
  ])('updateStation %s', async (_label, payload, body) => {
    await updateStation('st-1', payload, 'tok', 'tenant-1');
    expect(recording.requests[0].body).toEqual(body);
  });

  it('resolves to the reply body as it came, except rejectStation', async () => {
    const reply = { id: 'st-1', status: 'online', extra: [1] };
    recording.reply(200, reply);
    await expect(getStation('st-1')).resolves.toEqual(reply);
    await expect(wakeStation('st-1')).resolves.toEqual(reply);
    await expect(rejectStation('st-1')).resolves.toBeUndefined();
  });

  it('a failed request rejects with the client error and its reply body', async () => {
    recording.reply(409, { detail: 'Station has no MAC address' });
    await expect(wakeStation('st-1', 'tok', 'tenant-1')).rejects.toMatchObject({
      response: { status: 409, data: { detail: 'Station has no MAC address' } },
    });
  });
});
