import { afterEach, beforeEach, expect, it } from 'vitest';
import { AxiosError, type AxiosAdapter, type InternalAxiosRequestConfig } from 'axios';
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

// name, the call, then method, path, query and body it must send.
export type RequestRow = [string, RequestCall, string, string, string, unknown];

// Every request function: what it sends with a token and a tenant, and that it adds neither
// header of its own when they are absent or empty.
export function itSendsEachRequest(recording: RecordingApi, rows: RequestRow[]): void {
  it.each(rows)('%s: %s %s%s', async (_name, call, method, path, query, body) => {
    await call('tok', 'tenant-1');
    expect(recording.requests).toEqual([
      { method, path, query, body, authorization: 'Bearer tok', tenantHeader: 'tenant-1' },
    ]);
  });

  it.each(rows)('%s sends no bearer or tenant header of its own without them', async (_name, call) => {
    await call();
    await call('', '');
    expect(recording.requests.map((r) => [r.authorization, r.tenantHeader])).toEqual([
      [undefined, undefined],
      [undefined, undefined],
    ]);
  });
}
