import type { IncomingMessage, ServerResponse } from 'node:http';
import { HttpError } from './errors.ts';
import { sendDetail } from './reply.ts';

type AsyncHandler = (req: IncomingMessage, res: ServerResponse) => Promise<void>;

/** Turns any failure of a handler into a `{detail}` reply, so no request can bring the server down. */
export function guarded(handler: AsyncHandler) {
  return (req: IncomingMessage, res: ServerResponse): void => {
    handler(req, res).catch((error: unknown) => {
      if (res.headersSent) {
        res.destroy();
      } else if (error instanceof HttpError) {
        sendDetail(res, error.status, error.detail);
      } else {
        console.error(error);
        sendDetail(res, 500, 'Internal server error');
      }
    });
  };
}

export function splitUrl(url: string | undefined): { path: string; query: URLSearchParams } {
  const raw = url ?? '/';
  const mark = raw.indexOf('?');
  return mark < 0
    ? { path: raw, query: new URLSearchParams() }
    : { path: raw.slice(0, mark), query: new URLSearchParams(raw.slice(mark + 1)) };
}
