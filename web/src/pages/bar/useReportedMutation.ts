import { useMutation, useQueryClient, type QueryKey } from '@tanstack/react-query';
import { message } from 'antd';

interface Report {
  success: string;
  failure: string;
  /** Cached lists the change makes stale. */
  invalidates: QueryKey[];
  onSuccess?: () => void;
}

/** A change that reports its outcome in a toast and marks the lists it touches stale. */
export function useReportedMutation<Variables>(mutationFn: (variables: Variables) => Promise<unknown>, report: Report) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn,
    onSuccess: () => {
      void message.success(report.success);
      report.onSuccess?.();
      for (const queryKey of report.invalidates) void queryClient.invalidateQueries({ queryKey });
    },
    onError: () => void message.error(report.failure),
  });
}
