import { api } from '../shared/api';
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

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** Why a body does not fit the shape, or undefined when it does. */
function misfit(body: unknown, shape: ReplyShape): string | undefined {
  if (shape === 'none') return undefined;
  if (shape === 'list') return Array.isArray(body) ? undefined : 'a list';
  if (shape === 'object') return isRecord(body) ? undefined : 'an object';
  return isRecord(body) && Array.isArray(body[shape.listIn]) ? undefined : `an object with the list "${shape.listIn}"`;
}

/**
 * The one way a request module talks to the server: one request through the shared client with
 * the caller's bearer and tenant headers, resolving to the reply body as it came. A failure is
 * the shared client's error, passed on untouched. A success reply whose body is not the declared
 * shape (a proxy's HTML page, an empty body, a bare value) fails the same way, so the page's
 * handling of a failed request applies instead of its rendering breaking on the body.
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
  const expected = misfit(response.data, reply);
  if (expected === undefined) return response.data;
  const error = new MalformedReplyError(`${method} ${path}`, expected);
  console.error(`${error.message}; taken as a failed request`);
  throw error;
}
