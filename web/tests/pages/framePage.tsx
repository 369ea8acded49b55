import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import type { ReactElement, ReactNode } from 'react';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { useAuth } from '../../src/shared/auth';
import { staffToken } from '../tokens';
import { renderPage } from './renderPage';

// The frame shows its pages only once the stored sign-in has been read, so a page never asks
// for anything without the tenant.
function WhenSignedIn({ children }: { children: ReactNode }) {
  return useAuth().initialized ? children : null;
}

/**
 * Renders a frame page signed in as staff of "club-1", at its path or at an address the path matches;
 * returns its cache, for writes the push channel would make.
 */
export function renderFramePage(path: string, page: ReactElement, entry = path): QueryClient {
  localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  renderPage(
    path,
    <QueryClientProvider client={client}>
      <WhenSignedIn>{page}</WhenSignedIn>
    </QueryClientProvider>,
    entry,
  );
  return client;
}

/** The value and suffix of the statistic with this title, as shown. */
export function statisticValue(title: string): string {
  const titles = [...document.querySelectorAll('.ant-statistic-title')].filter(
    (node) => node.textContent?.trim() === title,
  );
  if (titles.length === 0) throw new Error(`no statistic titled ${title}`);
  return titles[0].closest('.ant-statistic')!.querySelector('.ant-statistic-content')!.textContent!;
}
