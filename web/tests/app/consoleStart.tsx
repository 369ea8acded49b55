import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render } from '@testing-library/react';
import { App as AntApp } from 'antd';
import { useLayoutEffect } from 'react';
import { MemoryRouter, useLocation, useNavigationType } from 'react-router-dom';
import { App } from '../../src/app/App';
import { AuthProvider } from '../../src/shared/auth';

/**
 * Every location the router reaches, with how it got there. Taken while the change is committed,
 * so the trail is complete by the time the page's text can be found.
 */
export function Trail({ into }: { into: string[] }) {
  const location = useLocation();
  const type = useNavigationType();
  useLayoutEffect(() => {
    into.push(`${type} ${location.pathname}${location.search}`);
  }, [location, type, into]);
  return null;
}

export const consoleQueryClient = () => new QueryClient({ defaultOptions: { queries: { retry: false } } });

/** Starts the whole console at a path, as a page load would; returns the trail of its locations. */
export function startConsole(path: string, client = consoleQueryClient()): string[] {
  const trail: string[] = [];
  render(
    <QueryClientProvider client={client}>
      <AuthProvider>
        <MemoryRouter initialEntries={[path]} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
          <AntApp>
            <App />
          </AntApp>
          <Trail into={trail} />
        </MemoryRouter>
      </AuthProvider>
    </QueryClientProvider>,
  );
  return trail;
}

/**
 * Whether a text was ever drawn since the call: every node added to the document is looked at as
 * it comes, so a screen that was shown and replaced between two looks still counts.
 */
export function watchForText(text: string): () => boolean {
  let seen = document.body.textContent?.includes(text) ?? false;
  const look = (records: MutationRecord[]) => {
    for (const record of records) {
      for (const node of record.addedNodes) if (node.textContent?.includes(text)) seen = true;
      if (record.type === 'characterData' && record.target.textContent?.includes(text)) seen = true;
    }
  };
  const observer = new MutationObserver(look);
  observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  return () => {
    look(observer.takeRecords());
    return seen;
  };
}
