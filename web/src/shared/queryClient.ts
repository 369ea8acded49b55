import { QueryClient } from '@tanstack/react-query';

/** The one server-data cache of the page: a failed load is tried once more; focus refetches nothing. */
export const queryClient = new QueryClient({
  defaultOptions: { queries: { retry: 1, refetchOnWindowFocus: false } },
});
