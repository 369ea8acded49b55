import { randomBytes } from 'node:crypto';
import { errors, jwtVerify, SignJWT } from 'jose';
import { HttpError } from '../http/errors.ts';
import type { TokenPayload, UserRecord } from '../state/records.ts';

const ALGORITHM = 'HS256';
export const MIN_SECRET_BYTES = 32;

/** Issues and checks the access tokens; the key lives only in this process. */
export class TokenIssuer {
  private key: Uint8Array;

  constructor(
    secret: string | undefined,
    readonly lifetimeSeconds: number,
  ) {
    this.key = secret === undefined ? randomBytes(MIN_SECRET_BYTES) : new TextEncoder().encode(secret);
  }

  issue(user: UserRecord): Promise<string> {
    const now = Math.floor(Date.now() / 1000);
    return new SignJWT({ username: user.username, email: user.email, tenant_id: user.tenant_id, role: user.role })
      .setProtectedHeader({ alg: ALGORITHM, typ: 'JWT' })
      .setSubject(user.id)
      .setIssuedAt(now)
      .setExpirationTime(now + this.lifetimeSeconds)
      .sign(this.key);
  }

  /** Checks signature and expiry; any failure is a 401. */
  async verify(token: string): Promise<TokenPayload> {
    let payload: Record<string, unknown>;
    try {
      ({ payload } = await jwtVerify(token, this.key, { algorithms: [ALGORITHM] }));
    } catch (error) {
      throw new HttpError(
        401,
        error instanceof errors.JWTExpired ? 'Token has expired' : 'Could not validate credentials',
      );
    }
    if (!isTokenPayload(payload)) throw new HttpError(401, 'Could not validate credentials');
    return payload;
  }

  /** Makes every token issued so far invalid. */
  revokeAll(): void {
    this.key = randomBytes(MIN_SECRET_BYTES);
  }
}

const TEXT_CLAIMS = ['sub', 'username', 'email', 'tenant_id', 'role'] as const;

function isTokenPayload(payload: Record<string, unknown>): payload is Record<string, unknown> & TokenPayload {
  return (
    TEXT_CLAIMS.every((claim) => typeof payload[claim] === 'string') &&
    typeof payload.exp === 'number' &&
    typeof payload.iat === 'number'
  );
}
