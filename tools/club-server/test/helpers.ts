import { SignJWT } from 'jose';
import { after } from 'node:test';
import { DEFAULT_OPTIONS, type ServerOptions } from '../src/options.ts';
import { startServer } from '../src/server.ts';

export const TENANT = 'zuno-arena';
export const SECRET = 'test-secret-known-to-the-tests-only-0123456789';
export const ADMIN = { email: 'admin@zuno.club', password: 'ZunoAdmin2026' };

export interface TestServer {
  base: string;
  port: number;
  control(path: string, body?: unknown): Promise<Response>;
}

/** A server on free ports with a known secret, so tests can forge tokens. Call at the top level of a test file: it stops after the file. */
export async function startTestServer(overrides: Partial<ServerOptions> = {}): Promise<TestServer> {
  const server = await startServer({
    ...DEFAULT_OPTIONS,
    port: 0,
    controlPort: 0,
    jwtSecret: SECRET,
    pushIntervalMs: 60_000,
    ...overrides,
  });
  after(() => server.close());
  const control = (path: string, body?: unknown) =>
    fetch(`http://127.0.0.1:${server.controlPort}${path}`, {
      method: 'POST',
      body: body === undefined ? undefined : JSON.stringify(body),
    });
  return { base: `http://127.0.0.1:${server.port}`, port: server.port, control };
}

export interface Session {
  token: string;
  csrf: string;
  body: Record<string, unknown>;
}

export async function signIn(server: TestServer, account = ADMIN): Promise<Session> {
  const res = await fetch(`${server.base}/api/v1/auth/login`, { method: 'POST', body: JSON.stringify(account) });
  if (res.status !== 200) throw new Error(`sign-in failed: ${res.status}`);
  const body = (await res.json()) as Record<string, unknown>;
  const csrf = /csrf_token=([^;]+)/.exec(res.headers.get('set-cookie') ?? '')?.[1] ?? '';
  return { token: body.access_token as string, csrf, body };
}

export interface CallOptions {
  token?: string;
  tenant?: string | null;
  body?: unknown;
  rawBody?: string;
  headers?: Record<string, string>;
}

/** One API request; the tenant header is the demo tenant unless told otherwise (null: none). */
export async function call(server: TestServer, method: string, path: string, options: CallOptions = {}) {
  const headers: Record<string, string> = { 'Content-Type': 'application/json', ...options.headers };
  if (options.token) headers.Authorization = `Bearer ${options.token}`;
  const tenant = options.tenant === undefined ? TENANT : options.tenant;
  if (tenant !== null) headers['X-Tenant-Id'] = tenant;
  const body = options.rawBody ?? (options.body === undefined ? undefined : JSON.stringify(options.body));
  const res = await fetch(`${server.base}/api/v1${path}`, { method, headers, body });
  const text = await res.text();
  return { status: res.status, headers: res.headers, body: text ? JSON.parse(text) : undefined };
}

export function forgeToken(claims: Record<string, unknown>, secret = SECRET): Promise<string> {
  const now = Math.floor(Date.now() / 1000);
  return new SignJWT({
    sub: 'usr-admin',
    username: 'admin',
    email: 'admin@zuno.club',
    tenant_id: TENANT,
    role: 'club_admin',
    iat: now,
    exp: now + 600,
    ...claims,
  })
    .setProtectedHeader({ alg: 'HS256' })
    .sign(new TextEncoder().encode(secret));
}
