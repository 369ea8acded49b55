import { DesktopOutlined as desktopIcon } from '@ant-design/icons-svg';
import { Card, Empty, Tag } from 'antd';
import {
  memo,
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  type CSSProperties,
  type MouseEvent as ReactMouseEvent,
} from 'react';
import { HoverTooltips } from '../../components/plain/HoverTooltips';
import { iconMaskImage } from '../../components/plain/iconMask';
import { PlainStyles } from '../../components/plain/PlainStyles';
import { useDotLook, type DotLook } from '../../components/plain/StatusDot';
import type { Station } from '../../services/station.service';
import { useLatest } from '../../shared/hooks/useLatest';
import type { StationGroup } from './stationMap';
import { getStatusText } from '../../shared/stationStatus';
import { sameFields } from '../../shared/recordFields';
import { syncTiles, TILE, TILE_COLOURS, TILE_FIELDS, type TileStation } from './tileGrid';

// The grid's columns are at least this wide; a tile is this high as drawn (which sizes unseen grids).
const TILE_MIN_WIDTH = 100;
const TILE_GAP = 8;
const TILE_HEIGHT = 96;
const GRID_STYLE: CSSProperties = {
  display: 'grid',
  gridTemplateColumns: `repeat(auto-fill, minmax(${TILE_MIN_WIDTH}px, 1fr))`,
  gap: TILE_GAP,
  contentVisibility: 'auto',
};
const MAP_STYLE = { '--station-icon': iconMaskImage(desktopIcon) } as CSSProperties;

// The tiles are plain elements that the cards keep: the map hears their clicks and pointer, and finds
// the station of a tile by its id in the latest list.
const tileAt = (target: EventTarget | null) =>
  target instanceof Element ? target.closest<HTMLElement>(`[data-testid="${TILE}"]`) : null;

// What a card shows of its group besides the tiles (its key names it among the cards).
const CARD_FIELDS = ['key', 'name', 'color'] as const;

interface GroupCardProps {
  group: Pick<StationGroup, (typeof CARD_FIELDS)[number]> & { stations: readonly TileStation[] };
  dot: DotLook;
}

/**
 * A card's grid while out of sight is neither styled, laid out nor painted (a push recolours every tile
 * of a large floor at once): it keeps its place at the height it had when last seen, or, before it has
 * been seen, at the height its rows of tiles take at the grid's width. That height is written to the
 * grid as its width or its count of tiles changes, without drawing the card again.
 */
function useGridOutOfSight(count: number) {
  const grid = useRef<HTMLDivElement>(null);
  // Zero until the grid has been laid out: its tiles then count as one column, which keeps the grids
  // after it out of sight on the first frame instead of drawing them all.
  const width = useRef(0);
  useLayoutEffect(() => {
    const element = grid.current;
    if (!element || typeof ResizeObserver === 'undefined') return;
    const holdPlace = () => {
      const columns = Math.max(1, Math.floor((width.current + TILE_GAP) / (TILE_MIN_WIDTH + TILE_GAP)));
      const height = Math.ceil(count / columns) * (TILE_HEIGHT + TILE_GAP) - TILE_GAP;
      element.style.containIntrinsicBlockSize = `auto ${height}px`;
    };
    holdPlace();
    // The observer reports the grid's width once laid out, before that frame is painted.
    const observer = new ResizeObserver(([entry]) => {
      width.current = entry!.contentRect.width;
      holdPlace();
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, [count]);
  return grid;
}

/**
 * A card shows of its stations only their names and states, in order: a fetch brings every record
 * anew, and a card whose tiles it leaves as they were is not drawn again.
 */
function sameCard(before: GroupCardProps, after: GroupCardProps): boolean {
  const [was, is] = [before.group, after.group];
  return (
    before.dot === after.dot &&
    sameFields(CARD_FIELDS, was, is) &&
    was.stations.length === is.stations.length &&
    was.stations.every((station, index) => sameFields(TILE_FIELDS, station, is.stations[index]!))
  );
}

const GroupCard = memo(function GroupCard({ group, dot }: GroupCardProps) {
  const online = group.stations.filter((station) => station.status === 'online').length;
  const grid = useGridOutOfSight(group.stations.length);
  useLayoutEffect(() => syncTiles(grid.current!, group.stations, dot), [grid, group.stations, dot]);
  const title = (
    <span style={{ display: 'inline-flex', alignItems: 'center', gap: 8 }}>
      <span style={{ width: 12, height: 12, borderRadius: 3, background: group.color, display: 'inline-block' }} />
      {group.name}
      <Tag>{`${online}/${group.stations.length} свободно`}</Tag>
    </span>
  );
  return (
    <Card size="small" title={title} style={{ borderRadius: 8, marginBottom: 12 }}>
      <div ref={grid} style={GRID_STYLE} />
    </Card>
  );
}, sameCard);

interface StationMapProps {
  groups: StationGroup[];
  searching: boolean;
  onOpen: (station: Station) => void;
}

// What the tiles' fades and their busy dots' ripples report, and nothing listens to.
const TILE_MOTION_EVENTS = ['transitionend', 'animationstart', 'animationiteration', 'animationend'];

/**
 * React hears every motion event at its root and walks the tree up from the target for each: a push
 * that recolours a thousand tiles ends five thousand of their fades at once, and every busy tile's
 * rippling dot reports each round of its ripple. The map stops its tiles' motion events as they pass
 * it on their way down to the tile, so they never rise back to the root to be handled there (the
 * root's capturing pass, which comes before the map's, still sees them).
 */
function useUnheardTileMotion(shown: boolean) {
  const map = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const element = map.current;
    if (!element) return;
    const drop = (event: Event) => {
      if (tileAt(event.target)) event.stopPropagation();
    };
    for (const type of TILE_MOTION_EVENTS) element.addEventListener(type, drop, true);
    return () => {
      for (const type of TILE_MOTION_EVENTS) element.removeEventListener(type, drop, true);
    };
  }, [shown]);
  return map;
}

function StationTip({ station }: { station: Station }) {
  return (
    <div>
      <strong>{station.name}</strong>
      <div>{getStatusText(station.status)}</div>
      {station.hostname && <div>{`Хост: ${station.hostname}`}</div>}
      {station.current_game && <div>{`Игра: ${station.current_game}`}</div>}
    </div>
  );
}

/**
 * The tiles' clicks, which open the station as the latest list has it, and their tooltips, which
 * describe it so.
 */
function useStationsById(groups: StationGroup[], onOpen: (station: Station) => void) {
  const byId = useMemo(
    () => new Map(groups.flatMap((group) => group.stations.map((station) => [station.id, station]))),
    [groups],
  );
  const latest = useLatest({ byId, onOpen });
  const openTile = useCallback(
    (event: ReactMouseEvent) => {
      const station = latest.current.byId.get(tileAt(event.target)?.dataset.station ?? '');
      if (station) latest.current.onOpen(station);
    },
    [latest],
  );
  const describe = useCallback(
    (target: Element) => {
      const tile = tileAt(target);
      const station = tile && byId.get(tile.dataset.station ?? '');
      return station ? { element: tile, title: <StationTip station={station} /> } : null;
    },
    [byId],
  );
  return { openTile, describe };
}

export const StationMap = memo(function StationMap({ groups, searching, onOpen }: StationMapProps) {
  const dot = useDotLook();
  const { openTile, describe } = useStationsById(groups, onOpen);
  const map = useUnheardTileMotion(groups.length > 0);
  if (groups.length === 0) {
    const text = searching ? 'Станции не найдены' : 'Нет станций. Добавьте станции в разделе "Станции"';
    return (
      <Card style={{ borderRadius: 8, textAlign: 'center' }} styles={{ body: { padding: 40 } }}>
        <Empty description={text} />
      </Card>
    );
  }
  return (
    <div ref={map} style={MAP_STYLE} onClick={openTile}>
      <HoverTooltips describe={describe}>
        <PlainStyles />
        <style>{TILE_COLOURS}</style>
        {groups.map((group) => (
          <GroupCard key={group.key} group={group} dot={dot} />
        ))}
      </HoverTooltips>
    </div>
  );
});
