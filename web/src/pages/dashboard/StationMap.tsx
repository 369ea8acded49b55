import { DesktopOutlined as desktopIcon } from '@ant-design/icons-svg';
import { Card, Empty, Tag } from 'antd';
import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, type CSSProperties } from 'react';
import { LazyTooltip } from '../../components/LazyTooltip';
import { PlainIcon } from '../../components/PlainIcon';
import { DotStyles, StatusDot, useDotLook, type DotLook } from '../../components/StatusDot';
import type { Station } from '../../services/station.service';
import type { StationGroup } from './stationMap';
import { getStationColor, getStatusText } from './stationStatus';

function tileBackground(status: string): string {
  if (status === 'occupied') return 'rgba(24, 144, 255, 0.15)';
  if (status === 'online') return 'rgba(82, 196, 26, 0.15)';
  return 'rgba(255, 255, 255, 0.05)';
}

function dotStatus(status: string): 'success' | 'processing' | 'default' {
  if (status === 'online') return 'success';
  if (status === 'occupied') return 'processing';
  return 'default';
}

// The tiles' test id: the tests and the benchmark find tiles by it, and so does the map.
const TILE = 'station-tile';

const NAME_STYLE: CSSProperties = {
  fontSize: 12,
  fontWeight: 500,
  whiteSpace: 'nowrap',
  overflow: 'hidden',
  textOverflow: 'ellipsis',
};
const GRID_STYLE: CSSProperties = {
  display: 'grid',
  gridTemplateColumns: 'repeat(auto-fill, minmax(100px, 1fr))',
  gap: 8,
};
const BUSY_TEXT = <span style={{ fontSize: 10 }}>Занят</span>;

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

interface TileProps {
  station: Station;
  dot: DotLook;
  onOpen: (stationId: string) => void;
}

/** What a tile shows of its station, its tooltip included. */
const sameLook = (a: Station, b: Station) =>
  a.id === b.id &&
  a.name === b.name &&
  a.status === b.status &&
  a.hostname === b.hostname &&
  a.current_game === b.current_game;

// A refresh redraws only the tiles whose look it changes: a fetch after a push brings every record
// anew, with fields that no tile shows. A click opens the station as the latest list has it.
const StationTile = memo(
  function StationTile({ station, dot, onOpen }: TileProps) {
    const color = getStationColor(station.status);
    return (
      <LazyTooltip title={<StationTip station={station} />}>
        <div
          data-testid={TILE}
          onClick={() => onOpen(station.id)}
          style={{
            padding: 12,
            borderRadius: 8,
            border: `2px solid ${color}`,
            background: tileBackground(station.status),
            cursor: 'pointer',
            transition: 'all 0.2s',
            textAlign: 'center',
          }}
        >
          <PlainIcon icon={desktopIcon} style={{ fontSize: 24, color }} />
          <div style={NAME_STYLE}>{station.name}</div>
          <StatusDot
            look={dot}
            status={dotStatus(station.status)}
            text={station.status === 'occupied' ? BUSY_TEXT : undefined}
          />
        </div>
      </LazyTooltip>
    );
  },
  (before, after) =>
    before.dot === after.dot && before.onOpen === after.onOpen && sameLook(before.station, after.station),
);

interface GroupCardProps {
  group: StationGroup;
  dot: DotLook;
  onOpen: (stationId: string) => void;
}

const GroupCard = memo(function GroupCard({ group, dot, onOpen }: GroupCardProps) {
  const online = group.stations.filter((station) => station.status === 'online').length;
  const title = (
    <span style={{ display: 'inline-flex', alignItems: 'center', gap: 8 }}>
      <span style={{ width: 12, height: 12, borderRadius: 3, background: group.color, display: 'inline-block' }} />
      {group.name}
      <Tag>{`${online}/${group.stations.length} свободно`}</Tag>
    </span>
  );
  return (
    <Card size="small" title={title} style={{ borderRadius: 8, marginBottom: 12 }}>
      <div style={GRID_STYLE}>
        {group.stations.map((station) => (
          <StationTile key={station.id} station={station} dot={dot} onOpen={onOpen} />
        ))}
      </div>
    </Card>
  );
});

interface StationMapProps {
  groups: StationGroup[];
  searching: boolean;
  onOpen: (station: Station) => void;
}

/**
 * React hears every transitionend at its root and walks the tree up from the target for each: a push
 * that recolours a thousand tiles ends five thousand of their fades at once, and nothing listens to them.
 */
function useUnheardTileFades() {
  useEffect(() => {
    const drop = (event: TransitionEvent) => {
      if (event.target instanceof HTMLElement && event.target.dataset.testid === TILE) event.stopPropagation();
    };
    window.addEventListener('transitionend', drop, true);
    return () => window.removeEventListener('transitionend', drop, true);
  }, []);
}

/** One handler for every tile that opens the station as the latest list has it. */
function useOpenById(groups: StationGroup[], onOpen: (station: Station) => void) {
  const byId = useMemo(
    () => new Map(groups.flatMap((group) => group.stations.map((station) => [station.id, station]))),
    [groups],
  );
  const latest = useRef({ byId, onOpen });
  useLayoutEffect(() => {
    latest.current = { byId, onOpen };
  });
  return useCallback((stationId: string) => {
    const station = latest.current.byId.get(stationId);
    if (station) latest.current.onOpen(station);
  }, []);
}

export function StationMap({ groups, searching, onOpen }: StationMapProps) {
  const dot = useDotLook();
  const openById = useOpenById(groups, onOpen);
  useUnheardTileFades();
  if (groups.length === 0) {
    const text = searching ? 'Станции не найдены' : 'Нет станций. Добавьте станции в разделе "Станции"';
    return (
      <Card style={{ borderRadius: 8, textAlign: 'center' }} styles={{ body: { padding: 40 } }}>
        <Empty description={text} />
      </Card>
    );
  }
  return (
    <>
      <DotStyles />
      {groups.map((group) => (
        <GroupCard key={group.key} group={group} dot={dot} onOpen={openById} />
      ))}
    </>
  );
}
