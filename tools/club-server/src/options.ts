import { parseArgs } from 'node:util';
import { MIN_SECRET_BYTES } from './auth/tokens.ts';

export interface ServerOptions {
  port: number;
  /** Port of the test-only control; none means it is not started. */
  controlPort: number | undefined;
  tokenLifetimeSeconds: number;
  pushIntervalMs: number;
  /** Signing secret from the environment; none means a fresh random key for this run. */
  jwtSecret: string | undefined;
}

export const DEFAULT_OPTIONS: ServerOptions = {
  port: 8001,
  controlPort: undefined,
  tokenLifetimeSeconds: 15 * 60,
  pushIntervalMs: 5000,
  jwtSecret: undefined,
};

const MAX_TOKEN_LIFETIME_SECONDS = 7 * 24 * 60 * 60;

export function parseOptions(argv: string[], env: NodeJS.ProcessEnv): ServerOptions {
  const { values } = parseArgs({
    args: argv,
    strict: true,
    options: {
      port: { type: 'string' },
      'control-port': { type: 'string' },
      'token-lifetime': { type: 'string' },
      'push-interval': { type: 'string' },
    },
  });
  const secret = env.CLUB_SERVER_JWT_SECRET || undefined;
  if (secret !== undefined && Buffer.byteLength(secret) < MIN_SECRET_BYTES) {
    throw new Error(`CLUB_SERVER_JWT_SECRET must be at least ${MIN_SECRET_BYTES} bytes`);
  }
  const lifetime = values['token-lifetime'] ?? env.CLUB_SERVER_TOKEN_LIFETIME;
  const interval = values['push-interval'] ?? env.CLUB_SERVER_PUSH_INTERVAL_MS;
  return {
    port: values.port === undefined ? DEFAULT_OPTIONS.port : wholeNumber('--port', values.port, 0, 65535),
    controlPort:
      values['control-port'] === undefined
        ? undefined
        : wholeNumber('--control-port', values['control-port'], 0, 65535),
    tokenLifetimeSeconds:
      lifetime === undefined
        ? DEFAULT_OPTIONS.tokenLifetimeSeconds
        : wholeNumber('token lifetime', lifetime, 1, MAX_TOKEN_LIFETIME_SECONDS),
    pushIntervalMs:
      interval === undefined ? DEFAULT_OPTIONS.pushIntervalMs : wholeNumber('push interval', interval, 100, 3_600_000),
    jwtSecret: secret,
  };
}

function wholeNumber(name: string, text: string, min: number, max: number): number {
  const value = Number(text);
  if (!/^[0-9]+$/.test(text) || value < min || value > max)
    throw new Error(`${name} must be a whole number from ${min} to ${max}`);
  return value;
}
