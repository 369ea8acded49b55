/** A record as the server sends one: an object, neither null nor a list. */
export const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/**
 * The entries of a list that a page can draw, in their order. The rest are dropped here, before any
 * page sees them, so that one bad entry costs its own row and never the page; `report` hears how many
 * were dropped, when any were.
 */
export function keptEntries<T>(
  entries: readonly unknown[],
  keep: (entry: unknown) => entry is T,
  report: (dropped: number) => void,
): T[] {
  const kept = entries.filter(keep);
  if (kept.length < entries.length) report(entries.length - kept.length);
  return kept;
}
