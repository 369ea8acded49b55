// Unsigned stand-ins for the server's access tokens: the console reads claims and never checks a signature.
const base64url = (text: string) => Buffer.from(text).toString('base64url');

export function tokenWith(claims: Record<string, unknown>): string {
  return [base64url('{"alg":"HS256","typ":"JWT"}'), base64url(JSON.stringify(claims)), 'signature'].join('.');
}

export const secondsFromNow = (seconds: number) => Math.floor(Date.now() / 1000) + seconds;

export const staffToken = (overrides: Record<string, unknown> = {}) =>
  tokenWith({
    sub: 'usr-admin',
    username: 'admin',
    email: 'admin@zuno.club',
    tenant_id: 'club-1',
    role: 'club_admin',
    exp: secondsFromNow(3600),
    iat: secondsFromNow(0),
    ...overrides,
  });
