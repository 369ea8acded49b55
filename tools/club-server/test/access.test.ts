import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { call, forgeToken, signIn, startTestServer, TENANT } from './helpers.ts';

const server = await startTestServer();
const admin = await signIn(server);
const player = await signIn(server, { email: 'player@zuno.club', password: 'ZunoPlayer2026' });

describe('bearer token', () => {
  test('entity routes answer 401 with a detail unless the token is valid', async () => {
    const now = Math.floor(Date.now() / 1000);
    const cases: [string, Record<string, string>][] = [
      ['no header', {}],
      ['not bearer', { Authorization: `Basic ${admin.token}` }],
      ['empty bearer', { Authorization: 'Bearer ' }],
      ['garbage', { Authorization: 'Bearer not.a.token' }],
      ['other key', { Authorization: `Bearer ${await forgeToken({}, 'another-secret-of-enough-length-0123456789')}` }],
      ['expired', { Authorization: `Bearer ${await forgeToken({ iat: now - 120, exp: now - 60 })}` }],
      ['claim missing', { Authorization: `Bearer ${await forgeToken({ tenant_id: undefined })}` }],
      [
        'unsigned',
        {
          Authorization: `Bearer ${unsigned({ sub: 'usr-admin', tenant_id: TENANT, role: 'club_admin', exp: now + 600 })}`,
        },
      ],
    ];
    for (const [name, headers] of cases) {
      for (const path of ['/stations', '/orders', '/no-such-route']) {
        const res = await call(server, 'GET', path, { headers });
        assert.equal(res.status, 401, `${name} ${path}`);
        assert.equal(typeof res.body.detail, 'string');
      }
    }
  });

  test('a valid token passes to the route, or to 404 and 405 for what no route serves', async () => {
    assert.equal((await call(server, 'GET', '/stations', { token: admin.token })).status, 200);
    assert.equal((await call(server, 'GET', '/no-such-route', { token: admin.token })).status, 404);
    assert.equal((await call(server, 'DELETE', '/orders', { token: admin.token })).status, 405);
  });
});

describe('tenant and role', () => {
  test('entity routes need staff of the tenant named in X-Tenant-Id', async () => {
    const cases: [string, string, string | null, number][] = [
      ['own tenant', admin.token, TENANT, 200],
      ['no tenant header', admin.token, null, 403],
      ['empty tenant header', admin.token, '', 403],
      ['other tenant', admin.token, 'other-club', 403],
      ['foreign role', player.token, TENANT, 403],
      ['role claim forged', await forgeToken({ role: 'superuser' }), TENANT, 403],
    ];
    for (const [name, token, tenant, status] of cases) {
      assert.equal((await call(server, 'GET', '/orders', { token, tenant })).status, status, name);
    }
  });

  test('the auth routes need no tenant header', async () => {
    const own = await signIn(server);
    const res = await call(server, 'POST', '/auth/change-password', {
      token: own.token,
      tenant: null,
      body: { current_password: 'wrong', new_password: 'whatever1' },
    });
    assert.equal(res.status, 400);
  });
});

describe('double-submit CSRF', () => {
  test('a mutating request that carries the cookie must echo it', async () => {
    const own = await signIn(server);
    const cookie = `theme=dark; csrf_token=${own.csrf}`;
    const cases: [string, string, Record<string, string>, number][] = [
      ['POST, cookie, no header', 'POST', { Cookie: cookie }, 403],
      ['POST, cookie, other header', 'POST', { Cookie: cookie, 'X-CSRF-Token': '0'.repeat(64) }, 403],
      ['POST, cookie, shorter header', 'POST', { Cookie: cookie, 'X-CSRF-Token': own.csrf.slice(1) }, 403],
      ['POST, cookie, matching header', 'POST', { Cookie: cookie, 'X-CSRF-Token': own.csrf }, 200],
      ['POST, no cookie', 'POST', {}, 200],
      ['POST, empty cookie', 'POST', { Cookie: 'csrf_token=' }, 200],
      ['GET, cookie, no header', 'GET', { Cookie: cookie }, 200],
    ];
    for (const [name, method, headers, status] of cases) {
      const path = method === 'GET' ? '/stations/st-01' : '/stations/st-01/commands';
      const res = await call(server, method, path, {
        token: own.token,
        headers,
        body: method === 'GET' ? undefined : { command_type: 'lock_screen' },
      });
      assert.equal(res.status, status, name);
    }
    for (const method of ['PUT', 'PATCH', 'DELETE']) {
      assert.equal(
        (await call(server, method, '/stations/st-01', { token: own.token, headers: { Cookie: cookie }, body: {} }))
          .status,
        403,
        method,
      );
    }
  });

  test('sign-in needs no CSRF header, since it is what sets the cookie', async () => {
    const res = await call(server, 'POST', '/auth/login', {
      tenant: null,
      headers: { Cookie: 'csrf_token=stale' },
      body: { email: 'admin@zuno.club', password: 'ZunoAdmin2026' },
    });
    assert.equal(res.status, 200);
  });
});

describe('CORS', () => {
  const preflight = (origin: string) =>
    fetch(`${server.base}/api/v1/stations`, {
      method: 'OPTIONS',
      headers: {
        Origin: origin,
        'Access-Control-Request-Method': 'PATCH',
        'Access-Control-Request-Headers': 'authorization,x-tenant-id,x-csrf-token,content-type',
      },
    });

  test('console origins get credentialed CORS; preflights are answered before any sign-in check', async () => {
    for (const origin of ['zuno://localhost', 'http://127.0.0.1:5173', 'http://localhost:4173', 'http://localhost']) {
      const res = await preflight(origin);
      assert.equal(res.status, 204, origin);
      assert.equal(res.headers.get('access-control-allow-origin'), origin);
      assert.equal(res.headers.get('access-control-allow-credentials'), 'true');
      assert.match(res.headers.get('access-control-allow-methods') ?? '', /PATCH/);
      for (const header of ['Authorization', 'X-Tenant-Id', 'X-CSRF-Token', 'Content-Type'])
        assert.match(res.headers.get('access-control-allow-headers') ?? '', new RegExp(header));
    }
    const health = await fetch(`${server.base}/health`, { headers: { Origin: 'zuno://localhost' } });
    assert.equal(health.headers.get('access-control-allow-origin'), 'zuno://localhost');
    assert.deepEqual(await health.json(), { status: 'ok' });
  });

  test('other origins get no CORS headers', async () => {
    for (const origin of [
      'http://evil.example',
      'https://127.0.0.1:5173',
      'http://127.0.0.1.evil.example',
      'zuno://localhost.evil',
      'null',
    ]) {
      const res = await preflight(origin);
      assert.equal(res.status, 403, origin);
      assert.equal(res.headers.get('access-control-allow-origin'), null, origin);
      const plain = await call(server, 'GET', '/stations', { token: admin.token, headers: { Origin: origin } });
      assert.equal(plain.headers.get('access-control-allow-origin'), null, origin);
    }
  });
});

// Last: revocation replaces the signing key, so the forged tokens above stop working too.
test("the test control's revocation makes issued tokens invalid", async () => {
  assert.equal((await server.control('/revoke')).status, 200);
  assert.equal((await call(server, 'GET', '/stations', { token: admin.token })).status, 401);
  const fresh = await signIn(server);
  assert.equal((await call(server, 'GET', '/stations', { token: fresh.token })).status, 200);
});

function unsigned(payload: Record<string, unknown>): string {
  const part = (value: unknown) => Buffer.from(JSON.stringify(value)).toString('base64url');
  return `${part({ alg: 'none', typ: 'JWT' })}.${part(payload)}.`;
}
