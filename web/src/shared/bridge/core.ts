export type ShellPlatform = 'linux' | 'windows';

/**
 * The object the desktop shell injects into its pages before any script runs. Commands travel to
 * the shell through `invoke`; event handlers are kept page-side under callback numbers that the
 * shell uses to deliver events.
 */
export interface ShellBridge {
  /** The desktop platform the shell runs on. */
  platform: ShellPlatform;
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  registerCallback(handler: (event: unknown) => void): number;
  unregisterCallback(id: number): void;
}

declare global {
  interface Window {
    __ZUNO_BRIDGE__?: ShellBridge;
  }
}

export function shellBridge(): ShellBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__ZUNO_BRIDGE__;
}

/** True inside the desktop shell, false in a plain browser. */
export const isDesktopShell: boolean = shellBridge() !== undefined;

/** The platform the shell runs on; undefined in a plain browser. */
export const shellPlatform: ShellPlatform | undefined = shellBridge()?.platform;

/** Runs a shell command; resolves with its JSON reply, rejects with its error text. */
export function invokeShellCommand<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  const bridge = shellBridge();
  if (bridge === undefined) return Promise.reject(new Error('not inside the desktop shell'));
  return bridge.invoke(command, args) as Promise<T>;
}
