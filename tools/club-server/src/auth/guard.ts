import { timingSafeEqual } from 'node:crypto';
import type { IncomingMessage } from 'node:http';
import { readCookie } from '../http/cookies.ts';
import { HttpError } from '../http/errors.ts';
import type { Access } from '../http/router.ts';
import { STAFF_ROLES, type TokenPayload, type UserRecord } from '../state/records.ts';
import type { TokenIssuer } from './tokens.ts';

export const CSRF_COOKIE = 'csrf_token';
const PASSWORD_CHANGE_REQUIRED = 'Password change required';
const MUTATING_METHODS = new Set(['POST', 'PUT', 'PATCH', 'DELETE']);

/** Runs the checks a route's access asks for; returns the caller's claims for non-public routes. */
export async function admit(
  req: IncomingMessage,
  access: Access,
  tokens: TokenIssuer,
  users: readonly UserRecord[],
): Promise<TokenPayload | undefined> {
  if (access === 'public') return undefined;
  const claims = await tokens.verify(bearerToken(req));
  if (access === 'tenant') {
    admitWithPasswordChanged(claims, users);
    admitStaffOfTenant(claims, headerValue(req, 'x-tenant-id'));
  }
  checkCsrf(req);
  return claims;
}

function bearerToken(req: IncomingMessage): string {
  const match = /^Bearer\s+(\S+)\s*$/i.exec(req.headers.authorization ?? '');
  if (!match) throw new HttpError(401, 'Not authenticated');
  return match[1]!;
}

/** Only the club's own staff reach club data, and only the data of their own club. */
export function admitStaffOfTenant(claims: TokenPayload, tenantId: string | undefined): void {
  if (!(STAFF_ROLES as readonly string[]).includes(claims.role)) throw new HttpError(403, 'Insufficient role');
  if (!tenantId) throw new HttpError(403, 'Tenant id required');
  if (tenantId !== claims.tenant_id) throw new HttpError(403, 'Tenant mismatch');
}

/** An account that must change its password reaches nothing but the change until it has. */
export function admitWithPasswordChanged(claims: TokenPayload, users: readonly UserRecord[]): void {
  if (users.some((user) => user.id === claims.sub && user.must_change_password))
    throw new HttpError(403, PASSWORD_CHANGE_REQUIRED);
}

/** Double-submit: a mutating request that carries the cookie must echo it in X-CSRF-Token. */
function checkCsrf(req: IncomingMessage): void {
  if (!MUTATING_METHODS.has(req.method ?? '')) return;
  const cookie = readCookie(req, CSRF_COOKIE);
  if (!cookie) return;
  const header = headerValue(req, 'x-csrf-token') ?? '';
  if (!sameText(cookie, header)) throw new HttpError(403, 'CSRF token missing or invalid');
}

function sameText(a: string, b: string): boolean {
  const left = Buffer.from(a);
  const right = Buffer.from(b);
  return left.length === right.length && timingSafeEqual(left, right);
}

function headerValue(req: IncomingMessage, name: string): string | undefined {
  const value = req.headers[name];
  return Array.isArray(value) ? value[0] : value;
}
