import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { describe, test } from 'node:test';
import { WebSocket } from 'ws';
import { DEFAULT_OPTIONS, parseOptions } from '../src/options.ts';
import { ADMIN, TENANT } from './helpers.ts';

describe('options', () => {
  test('flags win over the environment, which wins over the defaults', () => {
    const secret = 's'.repeat(32);
    const cases: [string[], NodeJS.ProcessEnv, Partial<typeof DEFAULT_OPTIONS>][] = [
      [[], {}, DEFAULT_OPTIONS],
      [['--port', '0', '--control-port', '9102'], {}, { port: 0, controlPort: 9102 }],
      [
        [],
        { CLUB_SERVER_TOKEN_LIFETIME: '30', CLUB_SERVER_PUSH_INTERVAL_MS: '250', CLUB_SERVER_JWT_SECRET: secret },
        { tokenLifetimeSeconds: 30, pushIntervalMs: 250, jwtSecret: secret },
      ],
      [
        ['--token-lifetime', '5', '--push-interval', '1000'],
        { CLUB_SERVER_TOKEN_LIFETIME: '30', CLUB_SERVER_PUSH_INTERVAL_MS: '250' },
        { tokenLifetimeSeconds: 5, pushIntervalMs: 1000 },
      ],
    ];
    for (const [argv, env, expected] of cases)
      assert.deepEqual(parseOptions(argv, env), { ...DEFAULT_OPTIONS, ...expected }, argv.join(' '));
  });

  test('refuses what it cannot use', () => {
    const cases: [string[], NodeJS.ProcessEnv][] = [
      [['--port', '70000'], {}],
      [['--port', '80a'], {}],
      [['--token-lifetime', '0'], {}],
      [['--push-interval', '10'], {}],
      [['--verbose'], {}],
      [[], { CLUB_SERVER_JWT_SECRET: 'too-short' }],
    ];
    for (const [argv, env] of cases)
      assert.throws(() => parseOptions(argv, env), Error, `${argv.join(' ')} ${JSON.stringify(env)}`);
  });
});

describe('process', () => {
  const start = (args: string[], env: NodeJS.ProcessEnv = {}) =>
    spawn(process.execPath, ['--import', 'tsx', 'src/main.ts', ...args], {
      cwd: new URL('..', import.meta.url),
      env: { ...process.env, ...env },
    });

  test('serves, then exits 0 on SIGTERM with a push socket open', { timeout: 20_000 }, async () => {
    const child = start(['--port', '0']);
    let output = '';
    child.stdout.setEncoding('utf8');
    const listening = new Promise<string>((resolve) =>
      child.stdout.on('data', (chunk: string) => {
        output += chunk;
        const base = /listening on (http:\/\/\S+)/.exec(output)?.[1];
        if (base) resolve(base);
      }),
    );
    const base = await listening;
    assert.deepEqual(await (await fetch(`${base}/health`)).json(), { status: 'ok' });
    const login = await fetch(`${base}/api/v1/auth/login`, { method: 'POST', body: JSON.stringify(ADMIN) });
    const { access_token } = (await login.json()) as { access_token: string };
    const socket = new WebSocket(`${base.replace('http', 'ws')}/api/v1/ws?tenant_id=${TENANT}`, [
      `Bearer.${access_token}`,
    ]);
    await once(socket, 'message');
    const exited = once(child, 'exit');
    const closed = once(socket, 'close');
    child.kill('SIGTERM');
    assert.deepEqual(await exited, [0, null]);
    await closed;
  });

  test('a bad option ends the start with exit code 2 and a message', { timeout: 20_000 }, async () => {
    const child = start([], { CLUB_SERVER_JWT_SECRET: 'short' });
    let errors = '';
    child.stderr.setEncoding('utf8').on('data', (chunk: string) => (errors += chunk));
    assert.deepEqual(await once(child, 'exit'), [2, null]);
    assert.match(errors, /CLUB_SERVER_JWT_SECRET/);
  });
});
