import {
  CheckCircleOutlined as approveIcon,
  CloseCircleOutlined as rejectIcon,
  DesktopOutlined as desktopIcon,
  MoreOutlined as moreIcon,
  ThunderboltOutlined as wakeIcon,
} from '@ant-design/icons-svg';
import { Button, Table, type TableColumnsType } from 'antd';
import { memo, useCallback, useMemo, type Key, type MouseEvent, type ReactNode } from 'react';
import { actionColumn } from '../../components/actionColumn';
import { ClickDropdown } from '../../components/plain/ClickDropdown';
import { HoverTooltips } from '../../components/plain/HoverTooltips';
import { useLibraryLook, type LibraryLook } from '../../components/plain/libraryLook';
import { PlainIcon } from '../../components/plain/PlainIcon';
import { SmallProgressBar } from '../../components/plain/PlainProgress';
import { PlainSpace } from '../../components/plain/PlainSpace';
import { PlainStyles } from '../../components/plain/PlainStyles';
import { PlainTag } from '../../components/plain/PlainTag';
import { PlainText } from '../../components/plain/PlainText';
import type { StationResponse } from '../../services/station.service';
import { sameFields } from '../../shared/recordFields';
import { commandOptions, type CommandKey } from './stationOptions';
import {
  formatFullDate,
  formatRelativeTime,
  hasLoadFigures,
  loadColor,
  statusColor,
  statusLabel,
} from './stationFormat';

// What the row's buttons show and hand to their handlers.
const ACTION_FIELDS = ['id', 'name', 'status'] as const;
type ActionField = (typeof ACTION_FIELDS)[number];

/** A station as a row's actions hand it on: its handlers read nothing else of it. */
export type ActionStation = Pick<StationResponse, ActionField>;

interface RowActions {
  approving: boolean;
  waking: boolean;
  onApprove: (station: ActionStation) => void;
  onReject: (station: ActionStation) => void;
  onCommand: (station: ActionStation, key: CommandKey) => void;
}

interface StationTableProps extends RowActions {
  stations: StationResponse[];
  /**
   * When the list was last loaded. The table draws again for each load, also of a list that came
   * back unchanged, so that the last-seen times stay current; it reads the time afresh itself.
   */
  loadedAt: number;
  loading: boolean;
  ticked: string[];
  onTick: (ids: string[]) => void;
  onOpen: (station: StationResponse) => void;
}

interface CellProps<F extends keyof StationResponse> {
  look: LibraryLook;
  station: Pick<StationResponse, F>;
}

/**
 * A cell of the rows drawn again only when a field of its station that it shows has changed: the
 * table draws every cell anew on each draw of its own, and a poll brings a record anew for a change
 * of any field, such as the time it was last seen. The cell sees of its station only these fields.
 */
function stationCell<F extends keyof StationResponse, P extends CellProps<F>>(
  Cell: (props: P) => ReactNode,
  fields: readonly F[],
) {
  return memo(Cell, (before, after) =>
    (Object.keys(after) as (keyof P)[]).every((prop) =>
      prop === 'station' ? sameFields(fields, before.station, after.station) : before[prop] === after[prop],
    ),
  );
}

// The row parts with a tooltip, by what it shows: an icon button's name, or the full date of the last-seen time.
const TIP = { name: 'name', lastSeen: 'last-seen' } as const;

const StationCell = stationCell(
  ({ look, station }) => (
    <PlainSpace look={look}>
      <PlainIcon
        icon={desktopIcon}
        style={{ fontSize: 20, color: station.status === 'online' ? '#52c41a' : '#8c8c8c' }}
      />
      <div>
        <PlainText look={look} strong>
          {station.name}
        </PlainText>
        <br />
        <PlainText look={look} type="secondary" style={{ fontSize: 12 }}>
          {station.host}
        </PlainText>
      </div>
    </PlainSpace>
  ),
  ['name', 'host', 'status'],
);

const StatusCell = stationCell(
  ({ look, station }) => (
    <PlainTag look={look} color={statusColor(station.status)}>
      {statusLabel(station.status)}
    </PlainTag>
  ),
  ['status'],
);

/** The time since the station was last seen, as of the table's latest draw. */
const LastSeenCell = memo(function LastSeenCell({ look, since }: { look: LibraryLook; since: string }) {
  return (
    <PlainText look={look} type="secondary" data-tip={TIP.lastSeen}>
      {since}
    </PlainText>
  );
});

function LoadLine({ look, label, value, normal }: { look: LibraryLook; label: string; value: number; normal: string }) {
  return (
    <PlainSpace look={look} size={4}>
      <PlainText look={look} type="secondary" style={{ fontSize: 11, display: 'inline-block', width: 30 }}>
        {label}
      </PlainText>
      <div style={{ width: 80 }}>
        <SmallProgressBar look={look} percent={value} strokeColor={loadColor(value, normal)} />
      </div>
      <span style={{ fontSize: 11, display: 'inline-block', width: 35 }}>{`${Math.round(value)}%`}</span>
    </PlainSpace>
  );
}

const HardwareCell = stationCell(
  ({ look, station }) =>
    hasLoadFigures(station) ? (
      <div>
        <LoadLine look={look} label="CPU" value={station.cpu_usage ?? 0} normal="#1890ff" />
        <LoadLine look={look} label="RAM" value={station.memory_usage ?? 0} normal="#52c41a" />
      </div>
    ) : (
      <PlainText look={look} type="secondary">
        No data
      </PlainText>
    ),
  ['cpu_usage', 'memory_usage'],
);

// Clicks on the row's buttons and menu are theirs, not the row's.
const keepFromRow = (event: MouseEvent) => event.stopPropagation();

interface IconActionProps {
  title: string;
  icon: ReactNode;
  danger?: boolean;
  loading?: boolean;
  onClick: () => void;
}

/** A text button that shows only its icon and names itself in its tooltip. */
function IconAction({ title, ...button }: IconActionProps) {
  return <Button type="text" aria-label={title} data-tip={TIP.name} {...button} />;
}

const APPROVE = <PlainIcon icon={approveIcon} style={{ color: '#52c41a' }} />;
const REJECT = <PlainIcon icon={rejectIcon} />;
const WAKE = <PlainIcon icon={wakeIcon} style={{ color: '#faad14' }} />;
const MORE = <PlainIcon icon={moreIcon} />;

const RowActionButtons = stationCell(
  ({ look, station, approving, waking, onApprove, onReject, onCommand }: CellProps<ActionField> & RowActions) => {
    if (station.status === 'pending') {
      return (
        <PlainSpace look={look} size={0} onClick={keepFromRow}>
          <IconAction title="Approve" icon={APPROVE} loading={approving} onClick={() => onApprove(station)} />
          <IconAction title="Reject" danger icon={REJECT} onClick={() => onReject(station)} />
        </PlainSpace>
      );
    }
    const offline = station.status === 'offline';
    const items = commandOptions
      .filter((option) => offline || !option.offlineOnly)
      .map(({ key, label, icon }) => ({ key, label, icon }));
    return (
      <PlainSpace look={look} size={0} onClick={keepFromRow}>
        {offline && (
          <IconAction title="Wake Up (WoL)" icon={WAKE} loading={waking} onClick={() => onCommand(station, 'wake')} />
        )}
        <ClickDropdown menu={{ items, onClick: ({ key }) => onCommand(station, key as CommandKey) }}>
          <Button type="text" aria-label="More" icon={MORE} />
        </ClickDropdown>
      </PlainSpace>
    );
  },
  ACTION_FIELDS,
);

function stationColumns(look: LibraryLook, actions: RowActions): TableColumnsType<StationResponse> {
  return [
    { title: 'Station', key: 'station', render: (_, station) => <StationCell look={look} station={station} /> },
    {
      title: 'Status',
      key: 'status',
      width: 140,
      render: (_, station) => <StatusCell look={look} station={station} />,
    },
    {
      title: 'Last Seen',
      key: 'last_seen_at',
      width: 120,
      render: (_, station) => <LastSeenCell look={look} since={formatRelativeTime(station.last_seen_at)} />,
    },
    {
      title: 'Hardware',
      key: 'hardware',
      width: 200,
      render: (_, station) => <HardwareCell look={look} station={station} />,
    },
    actionColumn({
      title: 'Actions',
      width: 120,
      render: (_, station) => <RowActionButtons look={look} station={station} {...actions} />,
    }),
  ];
}

/** The tooltips of a row's parts, for the station the row's key names. */
function useRowTips(stations: StationResponse[]) {
  const byId = useMemo(() => new Map(stations.map((station) => [station.id, station])), [stations]);
  return useCallback(
    (target: Element) => {
      const part = target.closest<HTMLElement>('[data-tip]');
      const row = part?.closest<HTMLElement>('tr[data-row-key]');
      const station = row && byId.get(row.dataset.rowKey ?? '');
      if (!part || !station) return null;
      const title =
        part.dataset.tip === TIP.name ? part.getAttribute('aria-label') : formatFullDate(station.last_seen_at);
      return { element: part, title };
    },
    [byId],
  );
}

const PAGINATION = { defaultPageSize: 10, showSizeChanger: true };
const SCROLL = { x: 800 };
const ROW_STYLE = { cursor: 'pointer' };
const rowClassName = (station: StationResponse) => (station.status === 'pending' ? 'pending-row' : '');

/**
 * Drawn again only when a prop changes (`loadedAt` included): the page hands it handlers that keep
 * their identity, so the columns, row handlers and ticks are made anew only when what they show
 * changes, and a draw of the page for anything else leaves the rows' cells as they are.
 */
export const StationTable = memo(function StationTable({
  stations,
  loading,
  ticked,
  onTick,
  onOpen,
  approving,
  waking,
  onApprove,
  onReject,
  onCommand,
}: StationTableProps) {
  const look = useLibraryLook();
  const describe = useRowTips(stations);
  const columns = useMemo(
    () => stationColumns(look, { approving, waking, onApprove, onReject, onCommand }),
    [look, approving, waking, onApprove, onReject, onCommand],
  );
  // Ticks outlive a filter change and the polls, also for rows the current list does not hold.
  const rowSelection = useMemo(
    () => ({
      selectedRowKeys: ticked,
      preserveSelectedRowKeys: true,
      onChange: (keys: Key[]) => onTick(keys.map(String)),
    }),
    [ticked, onTick],
  );
  const onRow = useCallback(
    (station: StationResponse) => ({
      style: ROW_STYLE,
      onClick: (event: MouseEvent) => {
        if ((event.target as HTMLElement).closest(`.${look.prefixOf('table')}-selection-column`)) return;
        onOpen(station);
      },
    }),
    [look, onOpen],
  );
  return (
    <HoverTooltips describe={describe}>
      <PlainStyles />
      <Table<StationResponse>
        rowKey="id"
        columns={columns}
        dataSource={stations}
        loading={loading}
        pagination={PAGINATION}
        scroll={SCROLL}
        rowSelection={rowSelection}
        rowClassName={rowClassName}
        onRow={onRow}
      />
    </HoverTooltips>
  );
});
