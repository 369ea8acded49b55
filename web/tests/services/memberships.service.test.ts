// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import {
  cancelMembership,
  createMembership,
  deleteMembership,
  listMemberships,
  type ListMembershipsParams,
} from '../../src/services/memberships.service';
import { itSendsEachRequest, useRecordingApi, type RequestRow } from './recordingApi';

const recording = useRecordingApi();

const input = {
  user_id: 'plr-1',
  tariff_id: 'trf-1',
  tariff_name: 'Monthly',
  expires_at: '2030-03-01T09:30:00.000Z',
  price_paid: 100,
  total_minutes: null,
  remaining_minutes: null,
  notes: null,
};

const requests: RequestRow[] = [
  ['listMemberships', (t, x) => listMemberships(t, {}, x), 'GET', '/memberships', '', undefined, 'list'],
  ['createMembership', (t, x) => createMembership(input, t, x), 'POST', '/memberships', '', input, 'object'],
  [
    'cancelMembership',
    (t, x) => cancelMembership('mbr-1', t, x),
    'POST',
    '/memberships/mbr-1/cancel',
    '',
    {},
    'object',
  ],
  [
    'deleteMembership',
    (t, x) => deleteMembership('mbr-1', t, x),
    'DELETE',
    '/memberships/mbr-1',
    '',
    undefined,
    'none',
  ],
];

describe('membership requests', () => {
  itSendsEachRequest(recording, requests);

  it.each([
    [{ user_id: 'plr-1', status: 'active', offset: 0, limit: 20 }, '?user_id=plr-1&status=active&offset=0&limit=20'],
    [{ status: undefined, limit: null } as unknown as ListMembershipsParams, ''],
  ])('listMemberships query %j -> %j', async (params, query) => {
    recording.reply(200, []);
    await listMemberships('tok', params, 'tenant-1');
    expect(recording.requests[0].query).toBe(query);
  });

  it('resolves to the reply body as it came, except the delete', async () => {
    const reply = [{ id: 'mbr-1', status: 'active' }];
    recording.reply(200, reply);
    await expect(listMemberships()).resolves.toEqual(reply);
    await expect(deleteMembership('mbr-1')).resolves.toBeUndefined();
  });

  it('a failed request rejects with the client error', async () => {
    recording.reply(409, { detail: 'Cannot cancel' });
    await expect(cancelMembership('mbr-1')).rejects.toMatchObject({ response: { status: 409 } });
  });
});
