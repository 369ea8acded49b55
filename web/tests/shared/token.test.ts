import { describe, expect, it } from 'vitest';
import { decodeToken, isTokenExpired } from '../../src/shared/auth/token';

const base64url = (text: string) => Buffer.from(text).toString('base64url');
// The payload is given as raw text here, so that malformed payloads can be written too.
const tokenWith = (payload: string, parts = 3) =>
  [base64url('{"alg":"HS256","typ":"JWT"}'), base64url(payload), 'signature', 'extra', 'parts']
    .slice(0, parts)
    .join('.');

const NOW = Date.UTC(2026, 0, 1);
const secondsFromNow = (seconds: number) => NOW / 1000 + seconds;

describe('decodeToken', () => {
  const claims = {
    sub: 'usr-1',
    username: 'admin',
    email: 'admin@zuno.club',
    tenant_id: 'club-1',
    role: 'club_admin',
    exp: 2_000_000_000,
    iat: 1_900_000_000,
  };

  it('copies the seven claims of a compact three-part token, without checking its signature', () => {
    expect(decodeToken(tokenWith(JSON.stringify({ ...claims, other: 'ignored' })))).toEqual(claims);
  });

  it('leaves absent claims absent', () => {
    const payload = decodeToken(tokenWith('{"username":"admin"}'));
    expect(payload).toEqual({ username: 'admin' });
    expect(payload).not.toHaveProperty('exp');
  });

  it.each([
    ['two parts', tokenWith(JSON.stringify(claims), 2)],
    ['five parts (an encrypted token)', tokenWith(JSON.stringify(claims), 5)],
    ['an empty payload part', `${base64url('{}')}..signature`],
    ['a payload that is not Base64url', `${base64url('{}')}.%%%.signature`],
    ['a payload that is not JSON', tokenWith('not json')],
    ['an array payload', tokenWith('[1,2]')],
    ['a number payload', tokenWith('42')],
    ['a null payload', tokenWith('null')],
    ['a string payload', tokenWith('"admin"')],
    ['no dots at all', 'garbage'],
  ])('gives null for %s', (_, token) => {
    expect(decodeToken(token)).toBeNull();
  });
});

describe('isTokenExpired', () => {
  it.each([
    [59, true],
    [60, false],
    [61, false],
    [-10, true],
  ])('with %i s left: %s', (left, expired) => {
    expect(isTokenExpired(tokenWith(JSON.stringify({ exp: secondsFromNow(left) })), NOW)).toBe(expired);
  });

  it.each([
    ['no exp', '{"username":"admin"}'],
    ['a text exp', '{"exp":"1700000000"}'],
  ])('counts a token with %s as not expired', (_, payload) => {
    expect(isTokenExpired(tokenWith(payload), NOW)).toBe(false);
  });

  it('counts a token that does not decode as expired', () => {
    expect(isTokenExpired('not.a-token', NOW)).toBe(true);
  });
});
