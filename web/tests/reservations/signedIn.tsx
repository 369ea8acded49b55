import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import type { ReactElement } from 'react';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { renderPage } from '../pages/renderPage';
import { staffToken } from '../tokens';

export const TOKEN = staffToken();
export const TENANT = 'club-1';

/** Renders a page signed in as staff of TENANT, with a cache of its own that it hands back. */
export function renderSignedIn(path: string, page: ReactElement, token = TOKEN): QueryClient {
  localStorage.setItem(TOKEN_STORAGE_KEY, token);
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  renderPage(path, <QueryClientProvider client={client}>{page}</QueryClientProvider>);
  return client;
}
