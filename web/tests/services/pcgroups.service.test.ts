// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { createPCGroup, deletePCGroup, listPCGroups, updatePCGroup } from '../../src/services/pcgroups.service';
import { itSendsEachRequest, useRecordingApi, type RequestRow } from './recordingApi';

const recording = useRecordingApi();

const requests: RequestRow[] = [
  ['listPCGroups', (t, x) => listPCGroups(t, x), 'GET', '/pc-groups', '', undefined, 'list'],
  [
    'createPCGroup',
    (t, x) => createPCGroup({ name: 'VIP', description: null, color: '#ff0000', priority: 2 }, t, x),
    'POST',
    '/pc-groups',
    '',
    { name: 'VIP', description: null, color: '#ff0000', priority: 2 },
    'object',
  ],
  [
    'updatePCGroup',
    (t, x) => updatePCGroup('grp-vip', { name: 'VIP Zone', color: null }, t, x),
    'PATCH',
    '/pc-groups/grp-vip',
    '',
    { name: 'VIP Zone', color: null },
    'object',
  ],
  ['deletePCGroup', (t, x) => deletePCGroup('grp-vip', t, x), 'DELETE', '/pc-groups/grp-vip', '', undefined, 'none'],
];

describe('PC group requests', () => {
  itSendsEachRequest(recording, requests);

  it('updatePCGroup drops undefined keys and keeps null, which clears', async () => {
    await updatePCGroup('grp-1', { name: undefined, description: null, priority: 0 });
    expect(recording.requests[0].body).toEqual({ description: null, priority: 0 });
  });

  it('resolves to the reply body as it came, and deletePCGroup to nothing', async () => {
    const groups = [{ id: 'grp-1', name: 'VIP', extra: true }];
    recording.reply(200, groups);
    await expect(listPCGroups()).resolves.toEqual(groups);
    await expect(deletePCGroup('grp-1')).resolves.toBeUndefined();
  });

  it('a failed request rejects with the client error and its reply body', async () => {
    recording.reply(422, { detail: "Field 'name' is required" });
    await expect(createPCGroup({ name: '' })).rejects.toMatchObject({
      response: { status: 422, data: { detail: "Field 'name' is required" } },
    });
  });
});
