import { randomUUID } from 'node:crypto';
import {
  applyPatch,
  nullableNumber,
  nullableObject,
  nullableText,
  optionalBoolean,
  optionalNumber,
  optionalText,
  requiredText,
  type JsonObject,
  type Patch,
} from '../http/fields.ts';
import { booleanFlag, positiveInteger } from '../http/query.ts';
import { ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import { gameRecord, type Game } from '../state/games.ts';
import type { ApiRoute } from './context.ts';
import { tenantRecords } from './tenantRecords.ts';

const DEFAULT_POPULAR_LIMIT = 10;

export function gameRoutes(club: Club): ApiRoute[] {
  const games = tenantRecords(club, { noun: 'Game', rows: (state) => state.games });
  const byOrder = (a: Game, b: Game) => a.sort_order - b.sort_order || a.name.localeCompare(b.name);

  return [
    {
      method: 'GET',
      path: '/games',
      access: 'tenant',
      handler: (context) => {
        const { query } = context;
        const genre = query.get('genre');
        const popularOnly = booleanFlag(query, 'popular_only') ?? false;
        const newOnly = booleanFlag(query, 'new_only') ?? false;
        const includeInactive = booleanFlag(query, 'include_inactive') ?? false;
        const search = query.get('search')?.toLowerCase();
        const rows = games
          .of(context)
          .filter((row) => includeInactive || row.is_active)
          .filter((row) => genre === null || row.genre === genre)
          .filter((row) => (!popularOnly || row.is_popular) && (!newOnly || row.is_new))
          .filter((row) => search === undefined || row.name.toLowerCase().includes(search))
          .sort(byOrder);
        return ok(rows);
      },
    },
    {
      method: 'GET',
      path: '/games/genres',
      access: 'tenant',
      handler: (context) => {
        const counts = new Map<string, number>();
        for (const row of games.of(context)) if (row.genre) counts.set(row.genre, (counts.get(row.genre) ?? 0) + 1);
        return ok([...counts].map(([name, count]) => ({ name, count })));
      },
    },
    {
      method: 'GET',
      path: '/games/stats/popular',
      access: 'tenant',
      handler: (context) => {
        const limit = positiveInteger(context.query, 'limit') ?? DEFAULT_POPULAR_LIMIT;
        const rows = [...games.of(context)].sort((a, b) => b.play_count - a.play_count).slice(0, limit);
        return ok(
          rows.map((row) => ({
            id: row.id,
            name: row.name,
            genre: row.genre ?? undefined,
            image_url: row.image_url ?? undefined,
            play_count: row.play_count,
            total_play_hours: Math.round(row.total_play_minutes / 6) / 10,
          })),
        );
      },
    },
    games.create('/games', (body, tenantId) => {
      const record = gameRecord({ id: randomUUID(), tenant_id: tenantId, name: requiredText(body, 'name') });
      applyPatch(record, gameChanges(body));
      return record;
    }),
    games.update('PUT', '/games/:id', (row, body) => {
      applyPatch(row, { name: optionalText(body, 'name'), ...gameChanges(body) });
    }),
    games.remove('DELETE', '/games/:id'),
  ];
}

/** The fields an edit may carry besides the name; a text or a year given as null is cleared. */
function gameChanges(body: JsonObject): Patch<Game> {
  return {
    description: nullableText(body, 'description'),
    genre: nullableText(body, 'genre'),
    publisher: nullableText(body, 'publisher'),
    image_url: nullableText(body, 'image_url'),
    banner_url: nullableText(body, 'banner_url'),
    executable_path: nullableText(body, 'executable_path'),
    launch_args: nullableText(body, 'launch_args'),
    is_popular: optionalBoolean(body, 'is_popular'),
    is_new: optionalBoolean(body, 'is_new'),
    is_active: optionalBoolean(body, 'is_active'),
    release_year: nullableNumber(body, 'release_year', 0),
    min_specs: nullableObject(body, 'min_specs'),
    sort_order: optionalNumber(body, 'sort_order', 0),
  };
}
