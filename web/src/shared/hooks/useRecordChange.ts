import { useMutation, useQueryClient, type QueryKey } from '@tanstack/react-query';
import { App } from 'antd';

/**
 * A change to records a page lists: a success or error toast, and on success the lists it touches
 * marked stale so they load again, then the page's own follow-up.
 */
export function useRecordChange<T>(
  request: (argument: T) => Promise<unknown>,
  staleLists: QueryKey[],
  [done, failed]: [string, string],
  onDone?: () => void,
) {
  const { message } = App.useApp();
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: request,
    onSuccess: () => {
      void message.success(done);
      for (const queryKey of staleLists) void queryClient.invalidateQueries({ queryKey });
      onDone?.();
    },
    onError: () => void message.error(failed),
  });
}
