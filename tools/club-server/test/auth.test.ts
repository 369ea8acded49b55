import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { decodeJwt } from 'jose';
import { ADMIN, call, signIn, startTestServer, TENANT } from './helpers.ts';

const server = await startTestServer({ tokenLifetimeSeconds: 120 });
beforeEach(() => server.control('/reset'));

describe('sign-in', () => {
  test("issues a signed token with the user's claims, its lifetime and a CSRF cookie", async () => {
    const res = await fetch(`${server.base}/api/v1/auth/login`, { method: 'POST', body: JSON.stringify(ADMIN) });
    assert.equal(res.status, 200);
    const body = (await res.json()) as { access_token: string; must_change_password: boolean };
    assert.equal(body.must_change_password, false);
    const claims = decodeJwt(body.access_token);
    assert.deepEqual(
      {
        sub: claims.sub,
        username: claims.username,
        email: claims.email,
        tenant_id: claims.tenant_id,
        role: claims.role,
      },
      { sub: 'usr-admin', username: 'admin', email: 'admin@zuno.club', tenant_id: TENANT, role: 'club_admin' },
    );
    assert.equal(claims.exp! - claims.iat!, 120);
    assert.match(res.headers.get('set-cookie') ?? '', /^csrf_token=[0-9a-f]{64}; Path=\/; SameSite=Lax$/);
  });

  test('every demo role signs in; the forced account is flagged', async () => {
    const accounts = [
      ['operator@zuno.club', 'ZunoOperator2026', 'club_operator', false],
      ['manager@zuno.club', 'ZunoManager2026', 'club_manager', false],
      ['newstaff@zuno.club', 'ChangeMe2026', 'club_operator', true],
      ['player@zuno.club', 'ZunoPlayer2026', 'player', false],
    ] as const;
    for (const [email, password, role, forced] of accounts) {
      const { token, body } = await signIn(server, { email, password });
      assert.equal(decodeJwt(token).role, role, email);
      assert.equal(body.must_change_password, forced, email);
    }
  });

  test('refuses wrong credentials and bad bodies with a detail', async () => {
    const cases: [string, string, number][] = [
      ['wrong password', JSON.stringify({ ...ADMIN, password: 'nope' }), 401],
      ['unknown e-mail', JSON.stringify({ email: 'ghost@zuno.club', password: 'ZunoAdmin2026' }), 401],
      ['malformed JSON', '{"email": ', 400],
      ['empty body', '', 422],
      ['array body', '[]', 422],
      ['missing password', JSON.stringify({ email: ADMIN.email }), 422],
      ['number e-mail', JSON.stringify({ email: 42, password: 'x' }), 422],
      ['null password', JSON.stringify({ email: ADMIN.email, password: null }), 422],
    ];
    for (const [name, rawBody, status] of cases) {
      const res = await call(server, 'POST', '/auth/login', { rawBody, tenant: null });
      assert.equal(res.status, status, name);
      assert.equal(typeof res.body.detail, 'string', name);
    }
  });
});

describe('password change', () => {
  const newstaff = { email: 'newstaff@zuno.club', password: 'ChangeMe2026' };

  test('checks the current password and the length, then replaces the password and clears the flag', async () => {
    const { token } = await signIn(server, newstaff);
    const change = (body: unknown) => call(server, 'POST', '/auth/change-password', { token, tenant: null, body });
    assert.equal((await change({ current_password: 'wrong-one', new_password: 'Another2026' })).status, 400);
    assert.equal((await change({ current_password: newstaff.password, new_password: 'Short12' })).status, 422);
    assert.equal((await change({ current_password: newstaff.password })).status, 422);
    const done = await change({ current_password: newstaff.password, new_password: 'Another2026' });
    assert.deepEqual([done.status, done.body.success], [200, true]);

    const old = await call(server, 'POST', '/auth/login', { body: newstaff, tenant: null });
    assert.equal(old.status, 401);
    const renewed = await signIn(server, { email: newstaff.email, password: 'Another2026' });
    assert.equal(renewed.body.must_change_password, false);
  });

  test('until the change is made, the account reaches nothing else: 403 with the reason', async () => {
    const { token, csrf } = await signIn(server, newstaff);
    const headers = { Cookie: `csrf_token=${csrf}`, 'X-CSRF-Token': csrf };
    const refused = [
      ['GET', '/stations', undefined],
      ['GET', '/stats/dashboard', undefined],
      ['GET', '/no-such-path', undefined],
      ['POST', '/players', { username: 'someone' }],
      ['PATCH', '/stations/st-01', { notes: 'x' }],
    ] as const;
    for (const [method, path, body] of refused) {
      const res = await call(server, method, path, { token, body, headers });
      assert.deepEqual([res.status, res.body.detail], [403, 'Password change required'], `${method} ${path}`);
    }
    const change = { current_password: newstaff.password, new_password: 'Another2026' };
    const done = await call(server, 'POST', '/auth/change-password', { token, tenant: null, body: change, headers });
    assert.equal(done.status, 200);
    // The same token reaches the club once the change is made.
    assert.equal((await call(server, 'GET', '/stations', { token })).status, 200);
  });

  test('needs a signed-in user', async () => {
    const res = await call(server, 'POST', '/auth/change-password', {
      tenant: null,
      body: { current_password: 'a', new_password: 'bbbbbbbb' },
    });
    assert.equal(res.status, 401);
  });
});
