import { unprocessable } from "./errors.ts";

/** Readers for query parameters; each refuses a malformed value with 422. */
export function positiveInteger(query: URLSearchParams, key: string): number | undefined {
  const value = query.get(key);
  if (value === null) return undefined;
  if (!/^[1-9][0-9]{0,8}$/.test(value)) throw unprocessable(`Query parameter '${key}' must be a positive integer`);
  return Number(value);
}

export function booleanFlag(query: URLSearchParams, key: string): boolean | undefined {
  const value = query.get(key);
  if (value === null) return undefined;
  if (value !== "true" && value !== "false") throw unprocessable(`Query parameter '${key}' must be true or false`);
  return value === "true";
}

export function oneOfQuery<T extends string>(values: readonly T[], query: URLSearchParams, key: string): T | undefined {
  const value = query.get(key);
  if (value === null) return undefined;
  if (!values.includes(value as T)) throw unprocessable(`Query parameter '${key}' must be one of: ${values.join(", ")}`);
  return value as T;
}
