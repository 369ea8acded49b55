import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { AxiosError, type AxiosAdapter, type InternalAxiosRequestConfig } from 'axios';
import type { ReactElement } from 'react';
import { afterEach, beforeEach } from 'vitest';
import { api, TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { staffToken } from '../tokens';
import { renderPage } from './renderPage';

export interface SentRequest {
  method: string;
  path: string;
  query: string;
  body: unknown;
}

export interface RoutedApi {
  sent: SentRequest[];
  /** Answers "METHOD /path" (query left aside) from now on; unanswered requests get 404. */
  answer(route: string, status: number, body?: unknown): void;
  /** Answers every request that no route answers, instead of 404. */
  answerOthers(status: number, body?: unknown): void;
  /** The requests sent so far other than reads. */
  changes(): SentRequest[];
}

// A stand-in for the club server behind the shared client: a fixed answer per method and path,
// and every request kept as it went on the wire.
export function useRoutedApi(): RoutedApi {
  const answers = new Map<string, [number, unknown]>();
  const notFound: [number, unknown] = [404, { detail: 'Not Found' }];
  let others = notFound;
  const routed: RoutedApi = {
    sent: [],
    answer: (route, status, body) => void answers.set(route, [status, body]),
    answerOthers: (status, body) => void (others = [status, body]),
    changes: () => routed.sent.filter((request) => request.method !== 'GET'),
  };
  const originalAdapter = api.defaults.adapter;
  const adapter: AxiosAdapter = async (config: InternalAxiosRequestConfig) => {
    const url = new URL(api.getUri(config));
    const path = url.pathname.slice(new URL(api.defaults.baseURL!).pathname.length);
    const method = config.method!.toUpperCase();
    routed.sent.push({
      method,
      path,
      query: url.search,
      body: config.data === undefined ? undefined : JSON.parse(config.data),
    });
    const [status, data] = answers.get(`${method} ${path}`) ?? others;
    const response = { data, status, statusText: String(status), headers: {}, config };
    if (status >= 400) throw new AxiosError('refused', AxiosError.ERR_BAD_REQUEST, config, null, response);
    return response;
  };
  beforeEach(() => {
    answers.clear();
    others = notFound;
    routed.sent = [];
    api.defaults.adapter = adapter;
  });
  afterEach(() => {
    api.defaults.adapter = originalAdapter;
  });
  return routed;
}

/** Renders a page signed in as staff of "club-1", with a cache of its own that does not retry. */
export function renderSignedInPage(path: string, page: ReactElement) {
  localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return renderPage(path, <QueryClientProvider client={client}>{page}</QueryClientProvider>);
}
