/*
 * The one place where the console writes the DOM by hand. The floor map's tiles are plain elements
 * that this module keeps in step with the station list: a floor of a thousand stations would
 * otherwise be thousands of components to build, compare and tear down on each visit and push, and
 * measured on the same markup a push costs 2.3 times less so. Everything else is drawn by React.
 */
import { dotClassName, dotText, statusDot, type DotLook } from '../../components/plain/StatusDot';
import type { Station } from '../../services/station.service';
import { COLOURED_STATES, getStationColor } from '../../shared/stationStatus';

// The tiles' test id: the tests and the benchmark find tiles by it, and so does the map.
export const TILE = 'station-tile';

// What a tile shows of its station (its id keeps the tile): a card of tiles compares only these.
export const TILE_FIELDS = ['id', 'name', 'status'] as const;

export type TileStation = Pick<Station, (typeof TILE_FIELDS)[number]>;

function tileBackground(status: string): string {
  if (status === 'occupied') return 'rgba(24, 144, 255, 0.15)';
  if (status === 'online') return 'rgba(82, 196, 26, 0.15)';
  return 'rgba(255, 255, 255, 0.05)';
}

// A tile's colours come with the class of its state: a push recolours a thousand tiles, and setting a
// class on each costs less than writing and parsing a style of its own for each.
const stateClass = (status: string) => `station-tile-${status}`;
const tileClass = (status: string) =>
  COLOURED_STATES.includes(status) ? `station-tile ${stateClass(status)}` : 'station-tile';

const colours = (status: string) =>
  `--station-color: ${getStationColor(status)}; background: ${tileBackground(status)};`;

/** The tiles' colours by state; any state without colours of its own has those of a plain tile. */
export const TILE_COLOURS = [
  `.station-tile { ${colours('')} }`,
  ...COLOURED_STATES.map((status) => `.station-tile.${stateClass(status)} { ${colours(status)} }`),
].join('\n');

function dotStatus(status: string): 'success' | 'processing' | 'default' {
  if (status === 'online') return 'success';
  if (status === 'occupied') return 'processing';
  return 'default';
}

const isBusy = (status: string) => status === 'occupied';

function busyText(): HTMLSpanElement {
  const text = document.createElement('span');
  text.style.fontSize = '10px';
  text.textContent = 'Занят';
  return text;
}

interface Drawn extends TileStation {
  look: DotLook;
}

// What each tile shows, so that a refresh touches only what it changes.
const drawnOf = new WeakMap<Element, Drawn>();

function newTile(id: string): HTMLElement {
  const tile = document.createElement('div');
  tile.dataset.testid = TILE;
  tile.dataset.station = id;
  tile.className = 'station-tile';
  const name = document.createElement('div');
  name.className = 'station-tile-name';
  tile.append(name, document.createElement('span'));
  return tile;
}

function drawDot(badge: Element, drawn: Drawn | undefined, status: string, look: DotLook) {
  if (drawn?.look !== look) {
    badge.replaceWith(statusDot(look, dotStatus(status), isBusy(status) ? busyText() : undefined));
    return;
  }
  badge.firstElementChild!.className = dotClassName(look, dotStatus(status));
  if (isBusy(status) && !isBusy(drawn.status)) badge.append(dotText(look, busyText()));
  else if (!isBusy(status) && isBusy(drawn.status)) badge.lastElementChild!.remove();
}

/**
 * A tile keeps its element from one refresh to the next: its colours then fade into the new state
 * (the tile's transition), as they do on any element whose style changes.
 */
function drawTile(tile: HTMLElement, station: TileStation, look: DotLook) {
  const { id, name, status } = station;
  const drawn = drawnOf.get(tile);
  // A new tile is drawn whole: a pushed row may lack its name or status, which then equal nothing drawn.
  if (!drawn || drawn.name !== name) tile.firstElementChild!.textContent = name;
  if (!drawn || drawn.status !== status) tile.className = tileClass(status);
  if (!drawn || drawn.status !== status || drawn.look !== look) drawDot(tile.lastElementChild!, drawn, status, look);
  drawnOf.set(tile, { id, name, status, look });
}

/**
 * Makes the grid's children the tiles of these stations in this order, as plain elements: a floor of
 * a thousand stations would otherwise be thousands of components to build, compare and tear down on
 * each visit and refresh. A station keeps its tile by id (two records of one id, each its own);
 * tiles of stations gone are removed before any is moved, so that removing one moves none.
 */
export function syncTiles(grid: HTMLElement, stations: readonly TileStation[], look: DotLook) {
  const spare = new Map<string, HTMLElement[]>();
  for (const tile of Array.from(grid.children) as HTMLElement[]) {
    const id = drawnOf.get(tile)?.id ?? '';
    const same = spare.get(id);
    if (same) same.push(tile);
    else spare.set(id, [tile]);
  }
  const tiles = stations.map((station) => spare.get(station.id)?.shift() ?? newTile(station.id));
  for (const unused of spare.values()) for (const tile of unused) tile.remove();
  let next = grid.firstElementChild;
  tiles.forEach((tile, index) => {
    drawTile(tile, stations[index]!, look);
    if (tile === next) next = tile.nextElementSibling;
    else grid.insertBefore(tile, next);
  });
}
