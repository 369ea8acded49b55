import { afterEach, beforeEach, vi } from 'vitest';

// A component that throws on purpose is reported by React on the console and by jsdom as an
// uncaught error; both would bury the test report.
export function quietRenderErrors() {
  const swallow = (event: ErrorEvent) => event.preventDefault();
  beforeEach(() => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    window.addEventListener('error', swallow);
  });
  afterEach(() => {
    window.removeEventListener('error', swallow);
    vi.restoreAllMocks();
  });
}
