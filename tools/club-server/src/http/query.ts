import { unprocessable } from './errors.ts';

/** Readers for query parameters; each refuses a malformed value with 422. */
function integerReader(pattern: RegExp, what: string) {
  return (query: URLSearchParams, key: string): number | undefined => {
    const value = query.get(key);
    if (value === null) return undefined;
    if (!pattern.test(value)) throw unprocessable(`Query parameter '${key}' must be ${what}`);
    return Number(value);
  };
}

export const positiveInteger = integerReader(/^[1-9][0-9]{0,8}$/, 'a positive integer');

export const nonNegativeInteger = integerReader(/^(0|[1-9][0-9]{0,8})$/, 'a whole number of at least 0');

export function booleanFlag(query: URLSearchParams, key: string): boolean | undefined {
  const value = query.get(key);
  if (value === null) return undefined;
  if (value !== 'true' && value !== 'false') throw unprocessable(`Query parameter '${key}' must be true or false`);
  return value === 'true';
}

export function oneOfQuery<T extends string>(values: readonly T[], query: URLSearchParams, key: string): T | undefined {
  const value = query.get(key);
  if (value === null) return undefined;
  if (!values.includes(value as T))
    throw unprocessable(`Query parameter '${key}' must be one of: ${values.join(', ')}`);
  return value as T;
}
