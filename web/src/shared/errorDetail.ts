import { isAxiosError } from 'axios';

/** The server's own explanation of a refused request, when it sent one as text. */
export function errorDetail(error: unknown): string | undefined {
  if (!isAxiosError(error)) return undefined;
  const detail: unknown = error.response?.data?.detail;
  return typeof detail === 'string' && detail !== '' ? detail : undefined;
}
