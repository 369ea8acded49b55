import { api } from '../shared/api';
import { buildHeaders } from './request-headers';

export type RequestMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

export interface RequestParts {
  token?: string;
  tenantId?: string;
  /** Query record; the client leaves out keys whose value is undefined or null. */
  params?: object;
  /** JSON body; methods without one leave it out. */
  body?: unknown;
}

/**
 * The one way a request module talks to the server: one request through the shared client with
 * the caller's bearer and tenant headers, resolving to the reply body as it came. A failure is
 * the shared client's error, passed on untouched.
 */
export async function request<T>(
  method: RequestMethod,
  path: string,
  { token, tenantId, params, body }: RequestParts = {},
): Promise<T> {
  const response = await api.request<T>({
    method,
    url: path,
    params,
    data: body,
    headers: buildHeaders(token, tenantId),
  });
  return response.data;
}
