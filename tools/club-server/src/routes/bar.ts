import { randomUUID } from 'node:crypto';
import { conflict, notFound, unprocessable } from '../http/errors.ts';
import { jsonObject, nullableText, requiredText, type JsonObject } from '../http/fields.ts';
import { booleanFlag } from '../http/query.ts';
import { created, noContent, ok } from '../http/reply.ts';
import type { BarCategoryRecord, BarItemRecord } from '../state/bar.ts';
import type { Club } from '../state/club.ts';
import { claimsOf, type ApiRoute, type RequestContext } from './context.ts';

const bySortOrder = (a: { sort_order: number; name: string }, b: { sort_order: number; name: string }) =>
  a.sort_order - b.sort_order || a.name.localeCompare(b.name);

export function barRoutes(club: Club): ApiRoute[] {
  const tenantOf = (context: RequestContext) => claimsOf(context).tenant_id;
  const categoriesOf = (context: RequestContext) =>
    club.state.barMenu.categories.filter((row) => row.tenant_id === tenantOf(context));
  const itemsOf = (context: RequestContext) =>
    club.state.barMenu.items.filter((row) => row.tenant_id === tenantOf(context));
  const category = (context: RequestContext, id: string) =>
    categoriesOf(context).find((row) => row.id === id) ?? missing('Category');
  const item = (context: RequestContext, id: string) =>
    itemsOf(context).find((row) => row.id === id) ?? missing('Item');
  const knownCategory = (context: RequestContext, id: string | undefined) => {
    if (id !== undefined && !categoriesOf(context).some((row) => row.id === id))
      throw unprocessable(`Unknown category '${id}'`);
    return id;
  };
  const categoryReply = (context: RequestContext, row: BarCategoryRecord) => {
    const { tenant_id: _tenant, ...fields } = row;
    return { ...fields, items_count: itemsOf(context).filter((candidate) => candidate.category_id === row.id).length };
  };
  const itemReply = ({ tenant_id: _tenant, ...fields }: BarItemRecord) => fields;

  return [
    {
      method: 'GET',
      path: '/bar/categories',
      access: 'tenant',
      handler: (context) => {
        const includeInactive = booleanFlag(context.query, 'include_inactive') ?? false;
        const rows = categoriesOf(context).filter((row) => includeInactive || row.is_active);
        return ok(rows.sort(bySortOrder).map((row) => categoryReply(context, row)));
      },
    },
    {
      method: 'POST',
      path: '/bar/categories',
      access: 'tenant',
      handler: async (context) => {
        const body = jsonObject(await context.readBody());
        const row: BarCategoryRecord = {
          id: randomUUID(),
          tenant_id: tenantOf(context),
          name: requiredText(body, 'name'),
          sort_order: 0,
          is_active: true,
        };
        applyChanges(row, categoryChanges(body));
        club.state.barMenu.categories.push(row);
        return created(categoryReply(context, row));
      },
    },
    {
      method: 'PUT',
      path: '/bar/categories/:id',
      access: 'tenant',
      handler: async (context, { id }) => {
        const row = category(context, id!);
        applyChanges(row, categoryChanges(jsonObject(await context.readBody())));
        return ok(categoryReply(context, row));
      },
    },
    {
      method: 'DELETE',
      path: '/bar/categories/:id',
      access: 'tenant',
      handler: (context, { id }) => {
        const row = category(context, id!);
        // Items are never dropped along with their category.
        if (itemsOf(context).some((candidate) => candidate.category_id === row.id))
          throw conflict('Category still has items');
        club.state.barMenu.categories = club.state.barMenu.categories.filter((candidate) => candidate !== row);
        return noContent();
      },
    },
    {
      method: 'GET',
      path: '/bar/items',
      access: 'tenant',
      handler: (context) => {
        const categoryId = context.query.get('category_id');
        const includeUnavailable = booleanFlag(context.query, 'include_unavailable') ?? false;
        const rows = itemsOf(context)
          .filter((row) => categoryId === null || row.category_id === categoryId)
          .filter((row) => includeUnavailable || row.is_available);
        // The menu's order: by category, then within it.
        const rank = new Map(
          categoriesOf(context)
            .sort(bySortOrder)
            .map((row, index) => [row.id, index]),
        );
        rows.sort((a, b) => (rank.get(a.category_id) ?? 0) - (rank.get(b.category_id) ?? 0) || bySortOrder(a, b));
        return ok(rows.map(itemReply));
      },
    },
    {
      method: 'POST',
      path: '/bar/items',
      access: 'tenant',
      handler: async (context) => {
        const body = jsonObject(await context.readBody());
        const row: BarItemRecord = {
          id: randomUUID(),
          tenant_id: tenantOf(context),
          category_id: knownCategory(context, requiredText(body, 'category_id'))!,
          name: requiredText(body, 'name'),
          price: requiredNumber(body, 'price'),
          is_available: true,
          stock_quantity: null,
          sort_order: 0,
        };
        applyChanges(row, itemChanges(body));
        club.state.barMenu.items.push(row);
        return created(itemReply(row));
      },
    },
    {
      method: 'PUT',
      path: '/bar/items/:id',
      access: 'tenant',
      handler: async (context, { id }) => {
        const row = item(context, id!);
        const changes = itemChanges(jsonObject(await context.readBody()));
        knownCategory(context, changes.category_id as string | undefined);
        applyChanges(row, changes);
        return ok(itemReply(row));
      },
    },
    {
      method: 'DELETE',
      path: '/bar/items/:id',
      access: 'tenant',
      handler: (context, { id }) => {
        const row = item(context, id!);
        club.state.barMenu.items = club.state.barMenu.items.filter((candidate) => candidate !== row);
        return noContent();
      },
    },
  ];
}

const ABSENT = Symbol('absent');
const CLEARED = Symbol('cleared');

type Field<T> = T | typeof ABSENT | typeof CLEARED;
type Changes = Record<string, unknown>;

/** Fields the body did not carry stay as they are; an emptied text drops the optional field. */
function applyChanges(row: object, changes: Changes): void {
  const target = row as Record<string, unknown>;
  for (const [key, value] of Object.entries(changes)) {
    if (value === CLEARED) delete target[key];
    else target[key] = value;
  }
}

function changesOf(fields: Record<string, Field<unknown>>): Changes {
  return Object.fromEntries(Object.entries(fields).filter(([, value]) => value !== ABSENT));
}

function categoryChanges(body: JsonObject): Changes {
  return changesOf({
    name: optionalName(body, 'name'),
    description: clearableText(body, 'description'),
    icon: clearableText(body, 'icon'),
    sort_order: orderNumber(body),
    is_active: flag(body, 'is_active'),
  });
}

function itemChanges(body: JsonObject): Changes {
  return changesOf({
    category_id: optionalName(body, 'category_id'),
    name: optionalName(body, 'name'),
    description: clearableText(body, 'description'),
    price: amount(body, 'price', false),
    image_url: clearableText(body, 'image_url'),
    is_available: flag(body, 'is_available'),
    stock_quantity: amount(body, 'stock_quantity', true),
    sort_order: orderNumber(body),
  });
}

const optionalName = (body: JsonObject, key: string): Field<string> =>
  body[key] === undefined ? ABSENT : requiredText(body, key);

/** The console sends an emptied text field as "" and a never-filled one not at all. */
function clearableText(body: JsonObject, key: string): Field<string> {
  const value = nullableText(body, key);
  if (value === undefined) return ABSENT;
  return value === null || value.trim() === '' ? CLEARED : value;
}

function flag(body: JsonObject, key: string): Field<boolean> {
  const value = body[key];
  if (value === undefined) return ABSENT;
  if (typeof value !== 'boolean') throw unprocessable(`Field '${key}' must be true or false`);
  return value;
}

/** A number of at least 0; where `nullable`, null is kept (unlimited stock). */
function amount(body: JsonObject, key: string, nullable: boolean): Field<number | null> {
  const value = body[key];
  if (value === undefined) return ABSENT;
  if (value === null && nullable) return null;
  if (typeof value !== 'number' || !Number.isFinite(value) || value < 0)
    throw unprocessable(`Field '${key}' must be a number of at least 0`);
  return value;
}

function requiredNumber(body: JsonObject, key: string): number {
  if (body[key] === undefined || body[key] === null) throw unprocessable(`Field '${key}' is required`);
  return amount(body, key, false) as number;
}

/** A cleared order field puts the row first again. */
const orderNumber = (body: JsonObject): Field<number | null> =>
  body.sort_order === null ? 0 : amount(body, 'sort_order', false);

function missing(what: string): never {
  throw notFound(`${what} not found`);
}
