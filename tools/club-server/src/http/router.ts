import { HttpError } from './errors.ts';
import type { Reply } from './reply.ts';

/**
 * Who may call a route: anyone, any signed-in user (also one who still owes a password change), or
 * club staff of the tenant named in X-Tenant-Id whose password change is done.
 */
export type Access = 'public' | 'user' | 'tenant';

export type Handler<Context> = (context: Context, params: Record<string, string>) => Promise<Reply> | Reply;

export interface Route<Context> {
  method: string;
  /** Path below the REST base; segments starting with ":" capture. */
  path: string;
  access: Access;
  handler: Handler<Context>;
}

export interface Match<Context> {
  route: Route<Context>;
  params: Record<string, string>;
}

export type MatchResult<Context> = Match<Context> | 'no-path' | 'no-method';

/** First route whose path fits wins, so fixed paths go before captured ones. */
export function matchRoute<Context>(
  routes: readonly Route<Context>[],
  method: string,
  path: string,
): MatchResult<Context> {
  const segments = path.split('/').slice(1);
  let pathFits = false;
  for (const route of routes) {
    const params = matchPath(route.path.split('/').slice(1), segments);
    if (!params) continue;
    pathFits = true;
    if (route.method === method) return { route, params };
  }
  return pathFits ? 'no-method' : 'no-path';
}

function matchPath(pattern: string[], segments: string[]): Record<string, string> | undefined {
  if (pattern.length !== segments.length) return undefined;
  const params: Record<string, string> = {};
  for (const [index, part] of pattern.entries()) {
    const segment = segments[index]!;
    if (part.startsWith(':')) {
      if (segment === '') return undefined;
      params[part.slice(1)] = decodeSegment(segment);
    } else if (part !== segment) {
      return undefined;
    }
  }
  return params;
}

function decodeSegment(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    throw new HttpError(400, 'Malformed path');
  }
}
