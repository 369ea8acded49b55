import { useMutation, useQueryClient, type QueryKey } from '@tanstack/react-query';
import { App, message } from 'antd';

export interface ChangeReport<Variables, Reply> {
  /** The success toast: a fixed text, or one made from the reply. */
  done: string | ((reply: Reply, variables: Variables) => string);
  /** The error toast: a fixed text, or one made from the failure. */
  failed: string | ((error: unknown) => string);
  /** Cached entries the change makes stale; a key marks every entry whose key begins with it. */
  stale?: readonly QueryKey[] | ((variables: Variables) => readonly QueryKey[]);
  /** The page's own follow-up to a success, after the toast and the stale marks. */
  onDone?: (reply: Reply, variables: Variables) => void;
  /**
   * Toasts through the component library's global holder, which keeps the library's own look,
   * instead of the frame's holder in the console's theme.
   */
  globalToasts?: boolean;
}

/**
 * A change a page makes on the server: a toast says how it went, and on success the cached entries
 * it touches are marked stale so that they load again, then the page's own follow-up runs.
 */
export function useRecordChange<Variables, Reply = unknown>(
  request: (variables: Variables) => Promise<Reply>,
  report: ChangeReport<Variables, Reply>,
) {
  const framed = App.useApp().message;
  const queryClient = useQueryClient();
  const toasts = report.globalToasts ? message : framed;
  return useMutation({
    mutationFn: request,
    onSuccess: (reply, variables) => {
      const { done, stale = [], onDone } = report;
      void toasts.success(typeof done === 'string' ? done : done(reply, variables));
      for (const queryKey of typeof stale === 'function' ? stale(variables) : stale) {
        void queryClient.invalidateQueries({ queryKey });
      }
      onDone?.(reply, variables);
    },
    onError: (error) => void toasts.error(typeof report.failed === 'string' ? report.failed : report.failed(error)),
  });
}
