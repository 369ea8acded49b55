const CSRF_COOKIE_PREFIX = 'csrf_token=';

/** The value of the first "csrf_token" entry of a cookie string, or "" when there is none. */
export function readCsrfToken(cookies: string): string {
  const entry = cookies.split('; ').find((part) => part.startsWith(CSRF_COOKIE_PREFIX));
  return entry ? entry.slice(CSRF_COOKIE_PREFIX.length) : '';
}
