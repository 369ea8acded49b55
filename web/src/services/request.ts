import { api } from '../shared/api';
import { isRecord, keptEntries } from '../shared/listEntries';
import { buildHeaders } from './request-headers';

export type RequestMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

/**
 * What a reply body must be for the request to count as answered: a list, an object, an object
 * holding a list under a field, or nothing the caller reads.
 */
export type ReplyShape = 'list' | 'object' | { listIn: string } | 'none';

export interface RequestParts {
  token?: string;
  tenantId?: string;
  /** Query record; the client leaves out keys whose value is undefined or null. */
  params?: object;
  /** JSON body; methods without one leave it out. */
  body?: unknown;
  /** The body the request resolves to; any other reply is a failed request. */
  reply: ReplyShape;
}

/** A reply that came with a success status but not in the shape the request resolves to. */
export class MalformedReplyError extends Error {
  constructor(
    readonly request: string,
    readonly expected: string,
  ) {
    super(`${request}: the reply is not ${expected}`);
    this.name = 'MalformedReplyError';
  }
}

/** Why a body does not fit the shape, or undefined when it does. */
function misfit(body: unknown, shape: ReplyShape): string | undefined {
  if (shape === 'none') return undefined;
  if (shape === 'list') return Array.isArray(body) ? undefined : 'a list';
  if (shape === 'object') return isRecord(body) ? undefined : 'an object';
  return isRecord(body) && Array.isArray(body[shape.listIn]) ? undefined : `an object with the list "${shape.listIn}"`;
}

/**
 * The body with only the records left in its list; the entries that are not records (null, a number,
 * a text, a nested list) go, and the browser console says how many. The records themselves are not
 * looked into: the pages' formatters take whatever their fields hold.
 */
function recordsOnly(request: string, body: unknown, shape: ReplyShape): unknown {
  const kept = (entries: unknown[]) =>
    keptEntries(entries, isRecord, (dropped) =>
      console.error(`${request}: dropped ${dropped} list ${dropped === 1 ? 'entry' : 'entries'} that are not records`),
    );
  if (shape === 'list') return kept(body as unknown[]);
  if (typeof shape !== 'object') return body;
  const record = body as Record<string, unknown>;
  return { ...record, [shape.listIn]: kept(record[shape.listIn] as unknown[]) };
}

/**
 * The one way a request module talks to the server: one request through the shared client with
 * the caller's bearer and tenant headers, resolving to the reply body as it came. A failure is
 * the shared client's error, passed on untouched. A success reply whose body is not the declared
 * shape (a proxy's HTML page, an empty body, a bare value) fails the same way, so the page's
 * handling of a failed request applies instead of its rendering breaking on the body. A list whose
 * entries are not all records comes without those entries.
 */
export async function request<T>(
  method: RequestMethod,
  path: string,
  { token, tenantId, params, body, reply }: RequestParts,
): Promise<T> {
  const response = await api.request<T>({
    method,
    url: path,
    params,
    data: body,
    headers: buildHeaders(token, tenantId),
  });
  const named = `${method} ${path}`;
  const expected = misfit(response.data, reply);
  if (expected === undefined) return recordsOnly(named, response.data, reply) as T;
  const error = new MalformedReplyError(named, expected);
  console.error(`${error.message}; taken as a failed request`);
  throw error;
}
