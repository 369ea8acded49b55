import { decodeJwt } from 'jose';

/** The claims the console reads from the access token. */
export interface TokenPayload {
  sub?: string;
  username?: string;
  email?: string;
  tenant_id?: string;
  role?: string;
  exp?: number;
  iat?: number;
}

const CLAIMS = ['sub', 'username', 'email', 'tenant_id', 'role', 'exp', 'iat'] as const;

// A token counts as expired this long before its "exp", so that requests never race the expiry.
const EXPIRY_MARGIN_MS = 60_000;

/**
 * The token's claims, read without any signature check (the server checks every request).
 * Only the compact three-part form with a JSON-object payload decodes; anything else gives null.
 */
export function decodeToken(token: string): TokenPayload | null {
  let claims: Record<string, unknown>;
  try {
    claims = decodeJwt(token);
  } catch {
    return null;
  }
  const payload: Record<string, unknown> = {};
  for (const claim of CLAIMS) {
    if (claim in claims) payload[claim] = claims[claim];
  }
  return payload as TokenPayload;
}

/** True when the token does not decode or has less than a minute left; no numeric "exp" never expires. */
export function isTokenExpired(token: string, now: number = Date.now()): boolean {
  const payload = decodeToken(token);
  if (payload === null) return true;
  if (typeof payload.exp !== 'number') return false;
  return payload.exp * 1000 < now + EXPIRY_MARGIN_MS;
}
