// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import {
  activateReservation,
  cancelReservation,
  createReservation,
  deleteReservation,
  listReservations,
  type ListReservationsParams,
} from '../../src/services/reservations.service';
import { itSendsEachRequest, useRecordingApi, type RequestRow } from './recordingApi';

const recording = useRecordingApi();

const newReservation = {
  user_id: 'u-1',
  start_time: '2026-12-16T07:00:00.000Z',
  duration_minutes: 60,
  station_id: null,
  group_id: 'g-1',
  deposit_amount: null,
  notes: null,
};

const requests: RequestRow[] = [
  ['listReservations', (t, x) => listReservations(t, undefined, x), 'GET', '/reservations', '', undefined, 'list'],
  [
    'listReservations pending',
    (t, x) => listReservations(t, { status: 'pending' }, x),
    'GET',
    '/reservations',
    '?status=pending',
    undefined,
    'list',
  ],
  [
    'createReservation',
    (t, x) => createReservation(newReservation, t, x),
    'POST',
    '/reservations',
    '',
    newReservation,
    'object',
  ],
  ['cancelReservation', (t, x) => cancelReservation('r-1', t, x), 'POST', '/reservations/r-1/cancel', '', {}, 'object'],
  [
    'activateReservation',
    (t, x) => activateReservation('r-1', t, x),
    'POST',
    '/reservations/r-1/activate',
    '',
    {},
    'object',
  ],
  ['deleteReservation', (t, x) => deleteReservation('r-1', t, x), 'DELETE', '/reservations/r-1', '', undefined, 'none'],
];

describe('reservation requests', () => {
  itSendsEachRequest(recording, requests);

  it.each([
    [
      { user_id: 'u-1', station_id: 'st-1', group_id: 'g-1', status: 'active', offset: 0, limit: 50 },
      '?user_id=u-1&station_id=st-1&group_id=g-1&status=active&offset=0&limit=50',
    ],
    [{ status: undefined, user_id: null, limit: 10 } as unknown as ListReservationsParams, '?limit=10'],
    [{}, ''],
  ])('listReservations query %j -> %j', async (params, query) => {
    recording.reply(200, []);
    await listReservations('tok', params, 'tenant-1');
    expect(recording.requests[0].query).toBe(query);
  });

  it('resolves to the reply body as it came, except deleteReservation', async () => {
    const rows = [{ id: 'r-1', status: 'someday', extra: true }];
    recording.reply(200, rows);
    await expect(listReservations()).resolves.toEqual(rows);
    recording.reply(200, rows[0]);
    await expect(cancelReservation('r-1')).resolves.toEqual(rows[0]);
    await expect(deleteReservation('r-1')).resolves.toBeUndefined();
  });

  it('a failed request rejects with the client error and its reply body', async () => {
    recording.reply(409, { detail: 'Reservation is not pending' });
    await expect(activateReservation('r-1', 'tok', 'tenant-1')).rejects.toMatchObject({
      response: { status: 409, data: { detail: 'Reservation is not pending' } },
    });
  });
});
