import type { IncomingMessage } from 'node:http';
import { HttpError } from '../http/errors.ts';
import type { Route } from '../http/router.ts';
import type { TokenPayload } from '../state/records.ts';

export interface RequestContext {
  req: IncomingMessage;
  query: URLSearchParams;
  /** The checked token's claims; present on every route that is not public. */
  claims: TokenPayload | undefined;
  readBody(): Promise<unknown>;
}

export type ApiRoute = Route<RequestContext>;

export function claimsOf(context: RequestContext): TokenPayload {
  if (!context.claims) throw new HttpError(401, 'Not authenticated');
  return context.claims;
}
