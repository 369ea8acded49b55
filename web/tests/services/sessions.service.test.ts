// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import {
  getDashboardStats,
  listSessions,
  startSession,
  stopSession,
  type ListSessionsParams,
} from '../../src/services/sessions.service';
import { itSendsEachRequest, useRecordingApi, type RequestRow } from './recordingApi';

const recording = useRecordingApi();

const requests: RequestRow[] = [
  ['listSessions', (t, x) => listSessions(t, undefined, x), 'GET', '/sessions', '', undefined, { listIn: 'sessions' }],
  [
    'listSessions paged',
    (t, x) => listSessions(t, { status_filter: 'active', page: 2, page_size: 20 }, x),
    'GET',
    '/sessions',
    '?status_filter=active&page=2&page_size=20',
    undefined,
    { listIn: 'sessions' },
  ],
  [
    'startSession',
    (t, x) => startSession({ station_id: 'st-01', user_id: 'plr-1', tariff_id: 'trf-1' }, t, x),
    'POST',
    '/sessions',
    '',
    { station_id: 'st-01', user_id: 'plr-1', tariff_id: 'trf-1' },
    'object',
  ],
  ['stopSession', (t, x) => stopSession('ses-01', {}, t, x), 'POST', '/sessions/ses-01/stop', '', {}, 'object'],
  [
    'stopSession with a note',
    (t, x) => stopSession('ses-01', { note: 'Закрытие' }, t, x),
    'POST',
    '/sessions/ses-01/stop',
    '',
    { note: 'Закрытие' },
    'object',
  ],
  ['getDashboardStats', (t, x) => getDashboardStats(t, x), 'GET', '/stats/dashboard', '', undefined, 'object'],
];

describe('session requests', () => {
  itSendsEachRequest(recording, requests);

  it.each([
    [{ status_filter: undefined, page: 1, page_size: 20 }, '?page=1&page_size=20'],
    [{ status_filter: null, page: undefined, page_size: 100 } as unknown as ListSessionsParams, '?page_size=100'],
    [{}, ''],
  ])('listSessions query %j -> %j', async (params, query) => {
    recording.reply(200, { sessions: [] });
    await listSessions('tok', params, 'tenant-1');
    expect(recording.requests[0].query).toBe(query);
  });

  it('stopSession leaves an undefined note out of the body', async () => {
    await stopSession('ses-01', { note: undefined });
    expect(recording.requests[0].body).toEqual({});
  });

  it('resolves to the reply body as it came', async () => {
    const stats = { sessions: { active_sessions: 2 }, stations: { total_stations: 10 }, extra: 1 };
    recording.reply(200, stats);
    await expect(getDashboardStats()).resolves.toEqual(stats);
  });

  it('a failed stop rejects with the client error and its reply body', async () => {
    recording.reply(409, { detail: 'Session is not running' });
    await expect(stopSession('ses-03', {})).rejects.toMatchObject({
      response: { status: 409, data: { detail: 'Session is not running' } },
    });
  });
});
