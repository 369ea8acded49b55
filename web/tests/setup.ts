import '@testing-library/jest-dom/vitest';
import { act, cleanup, configure } from '@testing-library/react';
import { ConfigProvider, message, Modal, notification } from 'antd';
import { afterAll, afterEach, vi } from 'vitest';

// Waits end as soon as what they wait for shows. The first visit of a lazily loaded page
// transforms and imports its whole module tree, which on a loaded two-core machine has taken
// over 5 s: the limit leaves room for a machine several times slower than that.
configure({ asyncUtilTimeout: 20_000 });

// The component library's toasts live in a root of their own that outlives each test. jsdom never
// ends a CSS transition, so a closed toast would stay mounted, its close timer running into the
// next test or past the end of the file; without motion a closed toast is gone at once.
ConfigProvider.config({ theme: { token: { motion: false } } });

afterEach(async () => {
  cleanup();
  await act(async () => {
    message.destroy();
    notification.destroy();
    Modal.destroyAll();
  });
  localStorage.clear();
});

// Most files share their modules with the files run before them in the same worker: what a file
// stubbed, spied on or put on a fake clock ends with it.
afterAll(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
});

// The component library asks for media queries and element sizes, which jsdom does not provide.
if (typeof window !== 'undefined' && !window.matchMedia) {
  window.matchMedia = (query: string) =>
    ({
      matches: false,
      media: query,
      onchange: null,
      addListener: () => undefined,
      removeListener: () => undefined,
      addEventListener: () => undefined,
      removeEventListener: () => undefined,
      dispatchEvent: () => false,
    }) as MediaQueryList;
}

// jsdom has no scrolling: its scrollTo only reports that it is not implemented, on every change of page.
if (typeof window !== 'undefined') window.scrollTo = () => undefined;
