import { createServer, type IncomingHttpHeaders, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { checkApiHealth } from '../../src/pages/startup/apiHealth';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { config } from '../../src/shared/config';

interface Reply {
  status: number;
  contentType?: string;
  body?: string;
}

// A real HTTP server on a free port answers the health address; the page's origin differs from
// it, as it does in the shell, so the reply carries the CORS header the club server sends.
let reply: Reply | 'never' = { status: 200 };
let received: IncomingHttpHeaders[] = [];
let onRequest: () => void = () => undefined;
let server: Server;
let origin: string;
const defaultHealthUrl = config.apiHealthUrl;

beforeAll(async () => {
  server = createServer((req, res) => {
    received.push(req.headers);
    onRequest();
    if (reply === 'never') return;
    const headers: Record<string, string> = { 'Access-Control-Allow-Origin': '*' };
    if (reply.contentType) headers['Content-Type'] = reply.contentType;
    res.writeHead(reply.status, headers).end(reply.body);
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});

afterAll(async () => {
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
});

afterEach(() => {
  config.apiHealthUrl = defaultHealthUrl;
  received = [];
  vi.useRealTimers();
});

const json = 'application/json';

describe('checkApiHealth', () => {
  it.each<[string, string, Reply]>([
    ['a JSON object with status "ok"', 'healthy', { status: 200, contentType: json, body: '{"status":"ok"}' }],
    ['any other JSON object', 'healthy', { status: 200, contentType: `${json}; charset=utf-8`, body: '{"db":"up"}' }],
    ['a JSON array', 'healthy', { status: 200, contentType: json, body: '[]' }],
    ['an HTML page', 'invalid-reply', { status: 200, contentType: 'text/html', body: '<html><body>ok</body></html>' }],
    ['a bare JSON string', 'invalid-reply', { status: 200, contentType: json, body: '"ok"' }],
    ['JSON null', 'invalid-reply', { status: 200, contentType: json, body: 'null' }],
    ['a JSON number', 'invalid-reply', { status: 200, contentType: json, body: '1' }],
    ['a body that is no JSON', 'invalid-reply', { status: 200, contentType: json, body: '{status' }],
    [
      'an object without the JSON content type',
      'invalid-reply',
      { status: 200, contentType: 'text/plain', body: '{"status":"ok"}' },
    ],
    ['204 without a body', 'invalid-reply', { status: 204 }],
    ['201 with a JSON object', 'invalid-reply', { status: 201, contentType: json, body: '{}' }],
    ['503 with a JSON object', 'no-reply', { status: 503, contentType: json, body: '{"status":"down"}' }],
    ['404', 'no-reply', { status: 404, contentType: json, body: '{"detail":"Not Found"}' }],
  ])('%s: %s', async (_, health, answer) => {
    reply = answer;
    config.apiHealthUrl = `${origin}/health`;
    await expect(checkApiHealth()).resolves.toBe(health);
  });

  it('sends one plain GET asking for JSON, without the stored token', async () => {
    localStorage.setItem(TOKEN_STORAGE_KEY, 'stored-token');
    reply = { status: 200, contentType: json, body: '{}' };
    config.apiHealthUrl = `${origin}/health`;
    await checkApiHealth();
    expect(received).toHaveLength(1);
    expect(received[0]?.accept).toBe('application/json');
    expect(received[0]?.authorization).toBeUndefined();
    expect(received[0]?.cookie).toBeUndefined();
  });

  it('a refused connection is no reply', async () => {
    const closed = createServer();
    await new Promise<void>((resolve) => closed.listen(0, '127.0.0.1', resolve));
    const { port } = closed.address() as AddressInfo;
    await new Promise((resolve) => closed.close(resolve));
    config.apiHealthUrl = `http://127.0.0.1:${port}/health`;
    await expect(checkApiHealth()).resolves.toBe('no-reply');
  });

  it('a server that does not answer within 5000 ms is no reply', async () => {
    reply = 'never';
    config.apiHealthUrl = `${origin}/health`;
    vi.useFakeTimers();
    const arrived = new Promise<void>((resolve) => (onRequest = resolve));
    const health = checkApiHealth();
    await arrived;
    await vi.advanceTimersByTimeAsync(4999);
    let settled = false;
    void health.then(() => (settled = true));
    await vi.advanceTimersByTimeAsync(0);
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await expect(health).resolves.toBe('no-reply');
  });
});
