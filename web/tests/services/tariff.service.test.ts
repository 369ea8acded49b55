// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import {
  createTariff,
  createTimeSlot,
  deleteTariff,
  listTariffs,
  updateTariff,
} from '../../src/services/tariff.service';
import { itSendsEachRequest, useRecordingApi, type RequestRow } from './recordingApi';

const recording = useRecordingApi();

const slot = { name: 'Ночь', start_time: '23:00', end_time: '07:00', price_per_minute: 5 };

const requests: RequestRow[] = [
  ['listTariffs', (t, x) => listTariffs(t, x), 'GET', '/tariffs', '', undefined, 'list'],
  [
    'createTariff',
    (t, x) => createTariff({ name: 'VIP', price_per_minute: 15, is_vip: true }, t, x),
    'POST',
    '/tariffs',
    '',
    { name: 'VIP', price_per_minute: 15, is_vip: true },
    'object',
  ],
  [
    'updateTariff',
    (t, x) => updateTariff('trf-1', { is_active: false }, t, x),
    'PATCH',
    '/tariffs/trf-1',
    '',
    { is_active: false },
    'object',
  ],
  ['deleteTariff', (t, x) => deleteTariff('trf-1', t, x), 'DELETE', '/tariffs/trf-1', '', undefined, 'none'],
  [
    'createTimeSlot',
    (t, x) => createTimeSlot('trf-1', slot, t, x),
    'POST',
    '/tariffs/trf-1/time-slots',
    '',
    slot,
    'object',
  ],
];

describe('tariff requests', () => {
  itSendsEachRequest(recording, requests);

  it.each([
    ['keeps null, which clears the description', { description: null }, { description: null }],
    ['drops undefined keys', { name: 'VIP', description: undefined }, { name: 'VIP' }],
  ])('updateTariff %s', async (_label, data, body) => {
    await updateTariff('trf-1', data, 'tok', 'tenant-1');
    expect(recording.requests[0].body).toEqual(body);
  });

  it('resolves to the reply body as it came, except the delete', async () => {
    const reply = [{ id: 'trf-1', name: 'VIP' }];
    recording.reply(200, reply);
    await expect(listTariffs()).resolves.toEqual(reply);
    await expect(deleteTariff('trf-1')).resolves.toBeUndefined();
  });

  it('a failed request rejects with the client error', async () => {
    recording.reply(422, { detail: 'bad' });
    await expect(createTimeSlot('trf-1', slot)).rejects.toMatchObject({ response: { status: 422 } });
  });
});
