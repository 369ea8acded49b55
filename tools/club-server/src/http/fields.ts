import { unprocessable } from './errors.ts';

/** Readers for the fields of a JSON request body; each refuses a wrong type with 422. */
export type JsonObject = Record<string, unknown>;

export function isJsonObject(value: unknown): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function jsonObject(value: unknown): JsonObject {
  if (!isJsonObject(value)) throw unprocessable('Request body must be a JSON object');
  return value;
}

const mustBe = (key: string, what: string) => unprocessable(`Field '${key}' must be ${what}`);

export function requiredText(body: JsonObject, key: string): string {
  if (body[key] === undefined || body[key] === null) throw unprocessable(`Field '${key}' is required`);
  return presentText(body, key);
}

/** Absent stays absent; null is refused, since the field cannot be cleared. */
export function optionalText(body: JsonObject, key: string): string | undefined {
  return body[key] === undefined ? undefined : presentText(body, key);
}

function presentText(body: JsonObject, key: string): string {
  const value = body[key];
  if (typeof value !== 'string' || value.trim() === '') throw mustBe(key, 'a non-empty string');
  return value;
}

export function nullableText(body: JsonObject, key: string): string | null | undefined {
  const value = body[key];
  if (value === undefined || value === null || typeof value === 'string') return value;
  throw mustBe(key, 'a string or null');
}

export function nullableObject(body: JsonObject, key: string): JsonObject | null | undefined {
  const value = body[key];
  if (value === undefined || value === null || isJsonObject(value)) return value;
  throw mustBe(key, 'an object or null');
}

export function nullableDateTime(body: JsonObject, key: string): string | null | undefined {
  const value = nullableText(body, key);
  if (typeof value === 'string' && Number.isNaN(Date.parse(value))) throw mustBe(key, 'an ISO 8601 date-time or null');
  return value;
}

export function oneOf<T extends string>(values: readonly T[], body: JsonObject, key: string): T | undefined {
  const value = body[key];
  if (value === undefined) return undefined;
  if (typeof value !== 'string' || !values.includes(value as T)) throw mustBe(key, `one of: ${values.join(', ')}`);
  return value as T;
}

export function textList(body: JsonObject, key: string): string[] {
  const value = body[key];
  if (value === undefined || value === null) throw unprocessable(`Field '${key}' is required`);
  if (!Array.isArray(value) || !value.every((item) => typeof item === 'string')) throw mustBe(key, 'a list of strings');
  return value;
}

export function requiredNumber(body: JsonObject, key: string, minimum: number): number {
  const value = nullableNumber(body, key, minimum);
  if (value === undefined || value === null) throw unprocessable(`Field '${key}' is required`);
  return value;
}

/** Absent stays absent; null is refused, since the field cannot be cleared. */
export function optionalNumber(body: JsonObject, key: string, minimum: number): number | undefined {
  const value = nullableNumber(body, key, minimum);
  if (value === null) throw mustBe(key, `a number of at least ${minimum}`);
  return value;
}

export function nullableNumber(body: JsonObject, key: string, minimum: number): number | null | undefined {
  const value = body[key];
  if (value === undefined || value === null) return value;
  if (typeof value !== 'number' || !Number.isFinite(value) || value < minimum)
    throw mustBe(key, `a number of at least ${minimum}`);
  return value;
}

export function optionalBoolean(body: JsonObject, key: string): boolean | undefined {
  const value = body[key];
  if (value === undefined || typeof value === 'boolean') return value;
  throw mustBe(key, 'true or false');
}

/** Marks an optional field the body emptied: the row stops carrying it. */
export const CLEARED = Symbol('cleared');

/** An update's fields as read from its body; undefined is a field the body did not carry. */
export type Patch<Row> = { [K in keyof Row]?: Row[K] | (undefined extends Row[K] ? typeof CLEARED : never) };

/**
 * Applies the fields an update carried and leaves the rest as they are; whether it carried any. The body is
 * read whole into the patch first, so a refused field changes nothing.
 */
export function applyPatch<Row extends object>(row: Row, patch: Patch<Row>): boolean {
  const target = row as Record<string, unknown>;
  const given = Object.entries(patch).filter(([, value]) => value !== undefined);
  for (const [key, value] of given) {
    if (value === CLEARED) delete target[key];
    else target[key] = value;
  }
  return given.length > 0;
}
