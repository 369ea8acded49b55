// An update sends only the keys the caller set: undefined means "leave unchanged", null clears.
export function sanitizePayload<T extends object>(payload: T): Partial<T> {
  return Object.fromEntries(Object.entries(payload).filter(([, value]) => value !== undefined)) as Partial<T>;
}
