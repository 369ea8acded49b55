import { isDeepStrictEqual } from 'node:util';
import { setTimeout as pause } from 'node:timers/promises';

const POLL_MS = 100;

/**
 * Reads what a page shows until it equals `expected` or `timeout` ms have passed, and gives the
 * last reading for the caller to assert on. A page fills its parts from requests of their own, in
 * no fixed order, so one reading taken once something else has shown may be from before its own
 * request has answered.
 */
export async function readUntil(read, expected, timeout = 15_000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await read();
    if (isDeepStrictEqual(value, expected) || Date.now() >= end) return value;
    await pause(POLL_MS);
  }
}
