import { describe, expect, it } from 'vitest';
import type { StationStatus } from '../../src/services/station.service';
import { getStationColor } from '../../src/shared/stationStatus';
import { syncTiles, TILE_COLOURS, type TileStation } from '../../src/pages/dashboard/tileGrid';

const look = { prefix: 'ant-badge', root: 'ant-badge ant-badge-status ant-badge-not-a-wrapper' };
const station = (id: string, status: StationStatus = 'online', name = id.toUpperCase()): TileStation => ({
  id,
  name,
  status,
});

function draw(grid: HTMLElement, stations: TileStation[]): HTMLElement[] {
  syncTiles(grid, stations, look);
  return Array.from(grid.children) as HTMLElement[];
}

/** How many of the ids after were already there before, each id counted as often as both hold it. */
function common(before: string[], after: string[]): number {
  const left = [...before];
  return after.filter((id) => left.includes(id) && left.splice(left.indexOf(id), 1)).length;
}

describe('the floor map tile grid', () => {
  // A tile put in again (added, or moved) loses its colour fade; one left in place keeps it.
  it.each([
    ['a station gone', ['a', 'b', 'c'], ['b', 'c'], 0],
    ['a station added between two', ['a', 'c'], ['a', 'b', 'c'], 1],
    ['the last moved first', ['a', 'b', 'c'], ['c', 'a', 'b'], 1],
    ['the order reversed', ['a', 'b', 'c'], ['c', 'b', 'a'], 2],
    ['two records of one id, a third between them', ['a', 'a'], ['a', 'b', 'a'], 1],
    ['every station gone', ['a', 'b'], [], 0],
  ])('%s: the tiles follow the list, each kept station on its own tile', (_, before, after, putIn) => {
    const grid = document.createElement('div');
    const old = draw(
      grid,
      before.map((id) => station(id)),
    );
    const changes = new MutationObserver(() => undefined);
    changes.observe(grid, { childList: true });

    const tiles = draw(
      grid,
      after.map((id) => station(id)),
    );
    expect(tiles.map((tile) => [tile.dataset.station, tile.textContent])).toEqual(
      after.map((id) => [id, id.toUpperCase()]),
    );
    expect(new Set(tiles).size).toBe(tiles.length);
    expect(tiles.filter((tile) => old.includes(tile))).toHaveLength(common(before, after));
    expect(changes.takeRecords().flatMap((change) => Array.from(change.addedNodes))).toHaveLength(putIn);
  });

  it("a change of state or name redraws the station's tile on the same element", () => {
    const colours = document.createElement('style');
    colours.textContent = TILE_COLOURS;
    const grid = document.createElement('div');
    document.body.append(colours, grid);
    const shown = (tile: HTMLElement) => ({
      text: tile.textContent,
      color: getComputedStyle(tile).getPropertyValue('--station-color').trim(),
      dot: tile.querySelector('.ant-badge-status-dot')?.className,
    });
    const [tile] = draw(grid, [station('a', 'online', 'PC-1')]);
    expect(shown(tile!)).toEqual({
      text: 'PC-1',
      color: getStationColor('online'),
      dot: 'ant-badge-status-dot ant-badge-status-success',
    });
    for (const [status, name, text, dot] of [
      ['occupied', 'PC-9', 'PC-9Занят', 'processing'],
      ['offline', 'PC-9', 'PC-9', 'default'],
      ['maintenance', 'PC-1', 'PC-1', 'default'],
      ['unplugged', 'PC-1', 'PC-1', 'default'],
    ] as const) {
      expect(draw(grid, [station('a', status as StationStatus, name)])).toEqual([tile]);
      expect(shown(tile!)).toEqual({
        text,
        color: getStationColor(status),
        dot: `ant-badge-status-dot ant-badge-status-${dot}`,
      });
    }
    colours.remove();
    grid.remove();
  });
});
