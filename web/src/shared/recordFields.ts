/**
 * Whether two records agree in these fields. A memoised view keeps the fields it reads as one list,
 * is handed its record typed as only those fields (`Pick<Record, (typeof list)[number]>`) and is drawn
 * again when one of them changes: a field it starts to read must join the list to compile, and is then
 * compared too.
 */
export function sameFields<F extends PropertyKey>(
  fields: readonly F[],
  before: { readonly [K in F]?: unknown },
  after: { readonly [K in F]?: unknown },
): boolean {
  return fields.every((field) => before[field] === after[field]);
}
