import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { call, signIn, startTestServer } from './helpers.ts';

const server = await startTestServer();
const { token } = await signIn(server);
const api = (method: string, path: string, body?: unknown) => call(server, method, path, { token, body });
const ids = (rows: { id: string }[]) => rows.map((row) => row.id);
beforeEach(() => server.control('/reset'));

describe('reading the library', () => {
  test('filters combine; inactive games only on request; malformed flags are 422', async () => {
    const cases: [string, number | string[]][] = [
      ['', ['gm-cs2', 'gm-dota2', 'gm-pubg', 'gm-valorant', 'gm-forza']],
      ['?include_inactive=true', ['gm-cs2', 'gm-dota2', 'gm-pubg', 'gm-valorant', 'gm-forza', 'gm-minecraft']],
      ['?genre=FPS', ['gm-cs2', 'gm-valorant']],
      ['?popular_only=true', ['gm-cs2', 'gm-dota2']],
      ['?new_only=true&genre=FPS', ['gm-valorant']],
      ['?search=STRIKE', ['gm-cs2']],
      ['?include_inactive=1', 422],
    ];
    for (const [query, expected] of cases) {
      const res = await api('GET', `/games${query}`);
      if (typeof expected === 'number') assert.equal(res.status, expected, query);
      else assert.deepEqual(ids(res.body), expected, query);
    }
  });

  test("genres count the catalogue's games; the popular list is the most launched first", async () => {
    const genres = (await api('GET', '/games/genres')).body;
    assert.deepEqual(
      genres.find((genre: { name: string }) => genre.name === 'FPS'),
      { name: 'FPS', count: 2 },
    );
    const popular = (await api('GET', '/games/stats/popular?limit=2')).body;
    assert.deepEqual(popular, [
      {
        id: 'gm-cs2',
        name: 'Counter-Strike 2',
        genre: 'FPS',
        image_url: 'https://cdn.zuno.club/games/cs2.jpg',
        play_count: 1840,
        total_play_hours: 1608.8,
      },
      { id: 'gm-dota2', name: 'Dota 2', genre: 'MOBA', play_count: 1215, total_play_hours: 1215.8 },
    ]);
    assert.equal((await api('GET', '/games/stats/popular')).body.length, 6);
    assert.equal((await api('GET', '/games/stats/popular?limit=0')).status, 422);
  });
});

describe('changing the library', () => {
  test('a new game starts active and unplayed; a malformed one is refused with a detail', async () => {
    const res = await api('POST', '/games', {
      name: 'Apex Legends',
      genre: 'Battle Royale',
      is_new: true,
      sort_order: 0,
    });
    assert.equal(res.status, 201);
    assert.deepEqual(
      [res.body.is_active, res.body.is_new, res.body.is_popular, res.body.play_count],
      [true, true, false, 0],
    );
    for (const body of [
      { genre: 'FPS' },
      { name: 'X', release_year: '2020' },
      { name: 'X', is_new: 'yes' },
      { name: 'X', sort_order: -1 },
      { name: 'X', min_specs: '8 GB' },
    ]) {
      const refused = await api('POST', '/games', body);
      assert.equal(refused.status, 422, JSON.stringify(body));
      assert.equal(typeof refused.body.detail, 'string');
    }
  });

  test('an edit sets what it carries, clears nulls, keeps the rest; a refused one changes nothing', async () => {
    const res = await api('PUT', '/games/gm-cs2', { name: 'CS2', publisher: '', release_year: null, is_active: false });
    assert.equal(res.status, 200);
    assert.deepEqual(
      [
        res.body.name,
        res.body.publisher,
        res.body.release_year,
        res.body.is_active,
        res.body.genre,
        res.body.min_specs,
        res.body.play_count,
      ],
      ['CS2', '', null, false, 'FPS', { ram_gb: 8 }, 1840],
    );
    assert.equal((await api('PUT', '/games/gm-dota2', { name: 'D2', sort_order: -3 })).status, 422);
    assert.equal((await api('GET', '/games')).body.find((row: { id: string }) => row.id === 'gm-dota2').name, 'Dota 2');
    assert.equal((await api('PUT', '/games/gm-none', { name: 'X' })).status, 404);
  });

  test('a deleted game leaves the library; deleting it again is 404', async () => {
    assert.equal((await api('DELETE', '/games/gm-forza')).status, 204);
    assert.ok(!ids((await api('GET', '/games?include_inactive=true')).body).includes('gm-forza'));
    assert.equal((await api('DELETE', '/games/gm-forza')).status, 404);
  });
});
