import { randomUUID } from 'node:crypto';
import { conflict, unprocessable } from '../http/errors.ts';
import {
  applyPatch,
  CLEARED,
  nullableNumber,
  nullableText,
  optionalBoolean,
  optionalNumber,
  optionalText,
  requiredNumber,
  requiredText,
  type JsonObject,
  type Patch,
} from '../http/fields.ts';
import { booleanFlag } from '../http/query.ts';
import { ok } from '../http/reply.ts';
import type { BarCategoryRecord, BarItemRecord } from '../state/bar.ts';
import type { Club } from '../state/club.ts';
import type { ApiRoute, RequestContext } from './context.ts';
import { tenantRecords } from './tenantRecords.ts';

const bySortOrder = (a: { sort_order: number; name: string }, b: { sort_order: number; name: string }) =>
  a.sort_order - b.sort_order || a.name.localeCompare(b.name);

export function barRoutes(club: Club): ApiRoute[] {
  const items = tenantRecords(club, {
    noun: 'Item',
    rows: (state) => state.barMenu.items,
    reply: ({ tenant_id: _tenant, ...fields }) => fields,
  });
  const categories = tenantRecords(club, {
    noun: 'Category',
    rows: (state) => state.barMenu.categories,
    reply: ({ tenant_id: _tenant, ...fields }, context) => ({
      ...fields,
      items_count: items.of(context).filter((candidate) => candidate.category_id === fields.id).length,
    }),
  });
  const knownCategory = (context: RequestContext, id: string | undefined) => {
    if (id !== undefined && categories.find(context, id) === undefined) throw unprocessable(`Unknown category '${id}'`);
    return id;
  };

  return [
    {
      method: 'GET',
      path: '/bar/categories',
      access: 'tenant',
      handler: (context) => {
        const includeInactive = booleanFlag(context.query, 'include_inactive') ?? false;
        const rows = categories.of(context).filter((row) => includeInactive || row.is_active);
        return ok(rows.sort(bySortOrder).map((row) => categories.reply(row, context)));
      },
    },
    categories.create('/bar/categories', (body, tenantId) => {
      const row: BarCategoryRecord = {
        id: randomUUID(),
        tenant_id: tenantId,
        name: requiredText(body, 'name'),
        sort_order: 0,
        is_active: true,
      };
      applyPatch(row, categoryChanges(body));
      return row;
    }),
    categories.update('PUT', '/bar/categories/:id', (row, body) => {
      applyPatch(row, categoryChanges(body));
    }),
    categories.remove('DELETE', '/bar/categories/:id', (row, context) => {
      // Items are never dropped along with their category.
      if (items.of(context).some((candidate) => candidate.category_id === row.id))
        throw conflict('Category still has items');
    }),
    {
      method: 'GET',
      path: '/bar/items',
      access: 'tenant',
      handler: (context) => {
        const categoryId = context.query.get('category_id');
        const includeUnavailable = booleanFlag(context.query, 'include_unavailable') ?? false;
        const rows = items
          .of(context)
          .filter((row) => categoryId === null || row.category_id === categoryId)
          .filter((row) => includeUnavailable || row.is_available);
        // The menu's order: by category, then within it.
        const rank = new Map(
          categories
            .of(context)
            .sort(bySortOrder)
            .map((row, index) => [row.id, index]),
        );
        rows.sort((a, b) => (rank.get(a.category_id) ?? 0) - (rank.get(b.category_id) ?? 0) || bySortOrder(a, b));
        return ok(rows.map((row) => items.reply(row, context)));
      },
    },
    items.create('/bar/items', (body, tenantId, context) => {
      const row: BarItemRecord = {
        id: randomUUID(),
        tenant_id: tenantId,
        category_id: knownCategory(context, requiredText(body, 'category_id'))!,
        name: requiredText(body, 'name'),
        price: requiredNumber(body, 'price', 0),
        is_available: true,
        stock_quantity: null,
        sort_order: 0,
      };
      applyPatch(row, itemChanges(body));
      return row;
    }),
    items.update('PUT', '/bar/items/:id', (row, body, context) => {
      const changes = itemChanges(body);
      knownCategory(context, changes.category_id);
      applyPatch(row, changes);
    }),
    items.remove('DELETE', '/bar/items/:id'),
  ];
}

function categoryChanges(body: JsonObject): Patch<BarCategoryRecord> {
  return {
    name: optionalText(body, 'name'),
    description: clearableText(body, 'description'),
    icon: clearableText(body, 'icon'),
    sort_order: orderNumber(body),
    is_active: optionalBoolean(body, 'is_active'),
  };
}

function itemChanges(body: JsonObject): Patch<BarItemRecord> {
  return {
    category_id: optionalText(body, 'category_id'),
    name: optionalText(body, 'name'),
    description: clearableText(body, 'description'),
    price: optionalNumber(body, 'price', 0),
    image_url: clearableText(body, 'image_url'),
    is_available: optionalBoolean(body, 'is_available'),
    stock_quantity: nullableNumber(body, 'stock_quantity', 0),
    sort_order: orderNumber(body),
  };
}

/** The console sends an emptied text field as "" and a never-filled one not at all. */
function clearableText(body: JsonObject, key: string): string | typeof CLEARED | undefined {
  const value = nullableText(body, key);
  if (value === undefined) return undefined;
  return value === null || value.trim() === '' ? CLEARED : value;
}

/** A cleared order field puts the row first again. */
const orderNumber = (body: JsonObject) => (body.sort_order === null ? 0 : optionalNumber(body, 'sort_order', 0));
