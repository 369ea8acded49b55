import { DesktopOutlined } from '@ant-design/icons';
import { Badge, Card, Empty, Tag, Tooltip } from 'antd';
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

function StationTile({ station, onOpen }: { station: Station; onOpen: (station: Station) => void }) {
  const color = getStationColor(station.status);
  const tip = (
    <div>
      <strong>{station.name}</strong>
      <div>{getStatusText(station.status)}</div>
      {station.hostname && <div>{`Хост: ${station.hostname}`}</div>}
      {station.current_game && <div>{`Игра: ${station.current_game}`}</div>}
    </div>
  );
  return (
    <Tooltip title={tip}>
      <div
        data-testid="station-tile"
        onClick={() => onOpen(station)}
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
        <DesktopOutlined style={{ fontSize: 24, color }} />
        <div style={{ fontSize: 12, fontWeight: 500, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>
          {station.name}
        </div>
        <Badge
          status={dotStatus(station.status)}
          text={station.status === 'occupied' ? <span style={{ fontSize: 10 }}>Занят</span> : undefined}
        />
      </div>
    </Tooltip>
  );
}

function GroupCard({ group, onOpen }: { group: StationGroup; onOpen: (station: Station) => void }) {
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
      <div style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(100px, 1fr))', gap: 8 }}>
        {group.stations.map((station) => (
          <StationTile key={station.id} station={station} onOpen={onOpen} />
        ))}
      </div>
    </Card>
  );
}

interface StationMapProps {
  groups: StationGroup[];
  searching: boolean;
  onOpen: (station: Station) => void;
}

export function StationMap({ groups, searching, onOpen }: StationMapProps) {
  if (groups.length === 0) {
    const text = searching ? 'Станции не найдены' : 'Нет станций. Добавьте станции в разделе "Станции"';
    return (
      <Card style={{ borderRadius: 8, textAlign: 'center' }} styles={{ body: { padding: 40 } }}>
        <Empty description={text} />
      </Card>
    );
  }
  return groups.map((group) => <GroupCard key={group.key} group={group} onOpen={onOpen} />);
}

