import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { AxiosError, type AxiosAdapter, type InternalAxiosRequestConfig } from 'axios';
import { MalformedReplyError, type ReplyShape } from '../../src/services/request';
import { api } from '../../src/shared/api';

export interface RecordedRequest {
  method: string;
  path: string;
  query: string;
  body: unknown;
  authorization: string | undefined;
  tenantHeader: string | undefined;
}

export interface RecordingApi {
  requests: RecordedRequest[];
  reply(status: number, body: unknown): void;
}

// Puts a recording adapter on the shared client for each test: every request is answered with
// the prepared reply and kept in the form it would have gone on the wire.
export function useRecordingApi(): RecordingApi {
  const recording: RecordingApi & { status: number; body: unknown } = {
    requests: [],
    status: 200,
    body: {},
    reply(status, body) {
      this.status = status;
      this.body = body;
    },
  };
  const originalAdapter = api.defaults.adapter;

  const adapter: AxiosAdapter = async (requestConfig: InternalAxiosRequestConfig) => {
    const uri = api.getUri(requestConfig);
    const relative = uri.slice(api.defaults.baseURL!.length);
    const queryStart = relative.indexOf('?');
    recording.requests.push({
      method: requestConfig.method!.toUpperCase(),
      path: queryStart < 0 ? relative : relative.slice(0, queryStart),
      query: queryStart < 0 ? '' : relative.slice(queryStart),
      body: requestConfig.data === undefined ? undefined : JSON.parse(requestConfig.data),
      authorization: requestConfig.headers.get('Authorization')?.toString(),
      tenantHeader: requestConfig.headers.get('X-Tenant-Id')?.toString(),
    });
    const response = {
      data: recording.body,
      status: recording.status,
      statusText: String(recording.status),
      headers: {},
      config: requestConfig,
    };
    const validate = requestConfig.validateStatus;
    if (validate && !validate(recording.status)) {
      throw new AxiosError('failed', AxiosError.ERR_BAD_RESPONSE, requestConfig, null, response);
    }
    return response;
  };

  beforeEach(() => {
    localStorage.clear();
    recording.requests = [];
    recording.reply(200, {});
    api.defaults.adapter = adapter;
  });
  afterEach(() => {
    api.defaults.adapter = originalAdapter;
  });

  return recording;
}

export type RequestCall = (token?: string, tenantId?: string) => Promise<unknown>;

// name, the call, then method, path, query and body it must send, and the shape of the reply it
// resolves to.
export type RequestRow = [string, RequestCall, string, string, string, unknown, ReplyShape];

function wellFormedReply(shape: ReplyShape): unknown {
  if (shape === 'list') return [];
  if (shape === 'object' || shape === 'none') return {};
  return { [shape.listIn]: [] };
}

// What a server, a proxy in front of it or a half-written handler may answer with a success status.
const NOT_A_BODY: [string, number, unknown][] = [
  ['an HTML page', 200, '<!doctype html><html><body><h1>Gateway</h1></body></html>'],
  ['text that is not JSON', 200, 'upstream timed out'],
  ['an empty body', 200, ''],
  ['204 without a body', 204, undefined],
  ['null', 200, null],
  ['a number', 200, 42],
  ['a JSON string', 200, 'ok'],
];

function malformedReplies(shape: ReplyShape): [string, number, unknown][] {
  if (shape === 'none') return [];
  if (shape === 'list') return [...NOT_A_BODY, ['an object', 200, { items: [] }]];
  if (shape === 'object') return [...NOT_A_BODY, ['a list', 200, [{ id: 'x' }]]];
  return [
    ...NOT_A_BODY,
    ['a list', 200, []],
    [`an object without "${shape.listIn}"`, 200, { total: 3 }],
    [`an object whose "${shape.listIn}" is no list`, 200, { [shape.listIn]: { id: 'x' }, total: 1 }],
  ];
}

// Records among entries a broken server may put in a list: the list arrives with the records only.
const RECORDS = [{ id: 'a' }, { name: 'no id' }];
const NOT_RECORDS: [string, unknown][] = [
  ['null', null],
  ['a number', 7],
  ['a text', 'row'],
  ['a nested list', [{ id: 'b' }]],
];

function withEntries(shape: ReplyShape, entries: unknown[]): unknown {
  return shape === 'list' ? entries : { [(shape as { listIn: string }).listIn]: entries, total: entries.length };
}

// Every request function: what it sends with a token and a tenant, that it adds neither header of
// its own when they are absent or empty, and that a success reply of the wrong shape is a failed
// request which the browser console names.
export function itSendsEachRequest(recording: RecordingApi, rows: RequestRow[]): void {
  it.each(rows)('%s: %s %s%s', async (_name, call, method, path, query, body, shape) => {
    recording.reply(200, wellFormedReply(shape));
    await call('tok', 'tenant-1');
    expect(recording.requests).toEqual([
      { method, path, query, body, authorization: 'Bearer tok', tenantHeader: 'tenant-1' },
    ]);
  });

  it.each(rows)('%s sends no bearer or tenant header of its own without them', async (_name, call, ...rest) => {
    recording.reply(200, wellFormedReply(rest[4]));
    await call();
    await call('', '');
    expect(recording.requests.map((r) => [r.authorization, r.tenantHeader])).toEqual([
      [undefined, undefined],
      [undefined, undefined],
    ]);
  });

  const malformed = rows.flatMap(([name, call, method, path, , , shape]) =>
    malformedReplies(shape).map(([reply, status, data]) => ({
      name,
      call,
      request: `${method} ${path}`,
      reply,
      status,
      data,
    })),
  );
  it.each(malformed)('$name fails on $reply', async ({ call, request, status, data }) => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    recording.reply(status, data);
    await expect(call('tok', 'tenant-1')).rejects.toBeInstanceOf(MalformedReplyError);
    expect(logged).toHaveBeenCalledWith(expect.stringContaining(request));
    logged.mockRestore();
  });

  const lists = rows
    .filter(([, , , , , , shape]) => shape === 'list' || typeof shape === 'object')
    .flatMap(([name, call, method, path, , , shape]) => [
      ...NOT_RECORDS.map(([entry, value]) => ({
        name,
        call,
        request: `${method} ${path}`,
        shape,
        entries: 'one ' + entry,
        sent: [RECORDS[0], value, RECORDS[1]],
        dropped: 1,
      })),
      {
        name,
        call,
        request: `${method} ${path}`,
        shape,
        entries: 'all four kinds',
        sent: [...NOT_RECORDS.map(([, value]) => value), ...RECORDS],
        dropped: 4,
      },
    ]);
  it.each(lists)('$name drops $entries from its list and keeps the records', async (row) => {
    const { call, request, shape, sent, dropped } = row;
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    recording.reply(200, withEntries(shape, sent));
    const kept = withEntries(shape, RECORDS) as Record<string, unknown>;
    // The reply's other fields, such as the total, stay as the server sent them.
    await expect(call('tok', 'tenant-1')).resolves.toEqual(
      shape === 'list' ? RECORDS : { ...kept, total: sent.length },
    );
    expect(logged.mock.calls).toEqual([
      [`${request}: dropped ${dropped} list ${dropped === 1 ? 'entry' : 'entries'} that are not records`],
    ]);
    logged.mockRestore();
  });

  const unread = rows.filter((row) => row[6] === 'none');
  it.each(unread)('%s reads nothing of the reply, whatever came', async (_name, call) => {
    recording.reply(200, '<html>proxy page</html>');
    await expect(call('tok', 'tenant-1')).resolves.toBeUndefined();
  });
}
