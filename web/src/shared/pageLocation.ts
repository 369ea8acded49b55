// Full page loads go through here, so that tests can watch them without a real navigation.

export function currentPath(): string {
  return window.location.pathname;
}

/** Starts the console afresh at its current address. */
export function reloadPage(): void {
  window.location.reload();
}

/** Starts the console afresh at another path of its own origin. */
export function loadPageAt(path: string): void {
  window.location.assign(path);
}
