import axios from 'axios';
import { config } from '../../shared/config';

/** What the health address said: healthy, a 2xx reply that is not a health document, or no usable reply. */
export type ApiHealth = 'healthy' | 'invalid-reply' | 'no-reply';

const HEALTH_TIMEOUT_MS = 5000;

// Asked before anyone signs in: no token, no cookies, none of the shared client's reply handling.
const healthClient = axios.create({
  timeout: HEALTH_TIMEOUT_MS,
  headers: { Accept: 'application/json' },
  // The body is parsed here, so that a bare JSON value can be told from an object or a list.
  responseType: 'text',
  transformResponse: [(body: unknown) => body],
});

function isJsonDocument(body: unknown): boolean {
  if (typeof body !== 'string') return false;
  try {
    const parsed: unknown = JSON.parse(body);
    return typeof parsed === 'object' && parsed !== null;
  } catch {
    return false;
  }
}

/** One GET of config.apiHealthUrl; a time-out, a refused connection and a non-2xx status are all "no reply". */
export async function checkApiHealth(): Promise<ApiHealth> {
  try {
    const reply = await healthClient.get<unknown>(config.apiHealthUrl);
    const contentType = String(reply.headers['content-type'] ?? '');
    const healthy = reply.status === 200 && contentType.includes('application/json') && isJsonDocument(reply.data);
    return healthy ? 'healthy' : 'invalid-reply';
  } catch {
    return 'no-reply';
  }
}
