import { vi } from 'vitest';
import type { ShellBridge } from '../../src/shared/bridge/core';
import type { ServiceStatus } from '../../src/pages/startup/clubServices';

export interface Deferred<T> {
  promise: Promise<T>;
  resolve(value: T): void;
  reject(reason: unknown): void;
}

export function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

export function service(name: string, running: boolean, status = running ? 'Running' : 'Stopped'): ServiceStatus {
  return { name, display_name: name, status, running };
}

export const ALL_RUNNING = ['ZUNOClubPostgreSQL', 'ZUNOClubAPI', 'ZUNOClubWeb'].map((name) => service(name, true));

/**
 * A stand-in for the object the shell injects: each command is answered by the function given for
 * it (an unknown one is rejected the way the shell's router rejects it), and every call is kept.
 */
export function fakeShell(commands: Record<string, (args: Record<string, unknown>) => Promise<unknown>>) {
  const bridge = {
    platform: 'linux',
    invoke: vi.fn(
      (command: string, args: Record<string, unknown>) =>
        commands[command]?.(args) ?? Promise.reject(`Command ${command} not found`),
    ),
    registerCallback: vi.fn<ShellBridge['registerCallback']>(() => 1),
    unregisterCallback: vi.fn(),
  } satisfies ShellBridge;
  return bridge;
}
