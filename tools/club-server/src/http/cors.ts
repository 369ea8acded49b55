import type { IncomingMessage, ServerResponse } from 'node:http';
import { sendDetail } from './reply.ts';

/** The console runs in the desktop shell (zuno://localhost) or, for tests and development, from a local web server. */
const CONSOLE_ORIGIN = /^(zuno:\/\/localhost|http:\/\/(127\.0\.0\.1|localhost)(:[0-9]{1,5})?)$/;

const ALLOWED_METHODS = 'GET, POST, PUT, PATCH, DELETE, OPTIONS';
const ALLOWED_HEADERS = 'Authorization, Content-Type, X-Tenant-Id, X-CSRF-Token';
const PREFLIGHT_MAX_AGE_SECONDS = '600';

export const isConsoleOrigin = (origin: string | undefined): origin is string =>
  origin !== undefined && CONSOLE_ORIGIN.test(origin);

/**
 * Adds the CORS headers for a console origin and answers preflights.
 * Returns true when the request has been answered.
 */
export function handleCors(req: IncomingMessage, res: ServerResponse): boolean {
  const origin = req.headers.origin;
  res.setHeader('Vary', 'Origin');
  const allowed = isConsoleOrigin(origin);
  if (allowed) {
    res.setHeader('Access-Control-Allow-Origin', origin);
    res.setHeader('Access-Control-Allow-Credentials', 'true');
  }
  const preflight = req.method === 'OPTIONS' && req.headers['access-control-request-method'] !== undefined;
  if (!preflight) return false;
  if (!allowed) {
    sendDetail(res, 403, 'Origin not allowed');
    return true;
  }
  res
    .writeHead(204, {
      'Access-Control-Allow-Methods': ALLOWED_METHODS,
      'Access-Control-Allow-Headers': ALLOWED_HEADERS,
      'Access-Control-Max-Age': PREFLIGHT_MAX_AGE_SECONDS,
    })
    .end();
  return true;
}
