import {
  CheckCircleOutlined,
  CloseCircleOutlined,
  DesktopOutlined,
  MoreOutlined,
  ThunderboltOutlined,
} from '@ant-design/icons';
import { Button, Dropdown, Progress, Space, Table, Tag, Tooltip, Typography, type TableColumnsType } from 'antd';
import { useCallback, useMemo, type Key, type MouseEvent, type ReactNode } from 'react';
import { useLatest } from '../../shared/hooks/useLatest';
import type { StationResponse } from '../../services/station.service';
import { commandOptions, type CommandKey } from './stationOptions';
import {
  formatFullDate,
  formatRelativeTime,
  hasLoadFigures,
  loadColor,
  statusColor,
  statusLabel,
} from './stationFormat';

interface RowActions {
  approving: boolean;
  waking: boolean;
  onApprove: (station: StationResponse) => void;
  onReject: (station: StationResponse) => void;
  onCommand: (station: StationResponse, key: CommandKey) => void;
}

interface StationTableProps extends RowActions {
  stations: StationResponse[];
  loading: boolean;
  ticked: string[];
  onTick: (ids: string[]) => void;
  onOpen: (station: StationResponse) => void;
}

function LoadLine({ label, value, normal }: { label: string; value: number; normal: string }) {
  return (
    <Space size={4}>
      <Typography.Text type="secondary" style={{ fontSize: 11, display: 'inline-block', width: 30 }}>
        {label}
      </Typography.Text>
      <div style={{ width: 80 }}>
        <Progress percent={value} size="small" showInfo={false} strokeColor={loadColor(value, normal)} />
      </div>
      <span style={{ fontSize: 11, display: 'inline-block', width: 35 }}>{`${Math.round(value)}%`}</span>
    </Space>
  );
}

function HardwareCell({ station }: { station: StationResponse }) {
  if (!hasLoadFigures(station)) return <Typography.Text type="secondary">No data</Typography.Text>;
  return (
    <div>
      <LoadLine label="CPU" value={station.cpu_usage ?? 0} normal="#1890ff" />
      <LoadLine label="RAM" value={station.memory_usage ?? 0} normal="#52c41a" />
    </div>
  );
}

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
  return (
    <Tooltip title={title}>
      <Button type="text" aria-label={title} {...button} />
    </Tooltip>
  );
}

function RowActionButtons({
  station,
  approving,
  waking,
  onApprove,
  onReject,
  onCommand,
}: RowActions & { station: StationResponse }) {
  if (station.status === 'pending') {
    return (
      <Space size={0} onClick={keepFromRow}>
        <IconAction
          title="Approve"
          icon={<CheckCircleOutlined style={{ color: '#52c41a' }} />}
          loading={approving}
          onClick={() => onApprove(station)}
        />
        <IconAction title="Reject" danger icon={<CloseCircleOutlined />} onClick={() => onReject(station)} />
      </Space>
    );
  }
  const offline = station.status === 'offline';
  const items = commandOptions
    .filter((option) => offline || !option.offlineOnly)
    .map(({ key, label, icon }) => ({ key, label, icon }));
  return (
    <Space size={0} onClick={keepFromRow}>
      {offline && (
        <IconAction
          title="Wake Up (WoL)"
          icon={<ThunderboltOutlined style={{ color: '#faad14' }} />}
          loading={waking}
          onClick={() => onCommand(station, 'wake')}
        />
      )}
      <Dropdown trigger={['click']} menu={{ items, onClick: ({ key }) => onCommand(station, key as CommandKey) }}>
        <Button type="text" aria-label="More" icon={<MoreOutlined />} />
      </Dropdown>
    </Space>
  );
}

function stationColumns(actions: RowActions): TableColumnsType<StationResponse> {
  return [
    {
      title: 'Station',
      key: 'station',
      render: (_, station) => (
        <Space>
          <DesktopOutlined style={{ fontSize: 20, color: station.status === 'online' ? '#52c41a' : '#8c8c8c' }} />
          <div>
            <Typography.Text strong>{station.name}</Typography.Text>
            <br />
            <Typography.Text type="secondary" style={{ fontSize: 12 }}>
              {station.host}
            </Typography.Text>
          </div>
        </Space>
      ),
    },
    {
      title: 'Status',
      key: 'status',
      width: 140,
      render: (_, station) => <Tag color={statusColor(station.status)}>{statusLabel(station.status)}</Tag>,
    },
    {
      title: 'Last Seen',
      key: 'last_seen_at',
      width: 120,
      render: (_, station) => (
        <Tooltip title={formatFullDate(station.last_seen_at)}>
          <Typography.Text type="secondary">{formatRelativeTime(station.last_seen_at)}</Typography.Text>
        </Tooltip>
      ),
    },
    { title: 'Hardware', key: 'hardware', width: 200, render: (_, station) => <HardwareCell station={station} /> },
    {
      title: 'Actions',
      key: 'actions',
      width: 120,
      render: (_, station) => <RowActionButtons station={station} {...actions} />,
    },
  ];
}

const PAGINATION = { defaultPageSize: 10, showSizeChanger: true };
const SCROLL = { x: 800 };
const ROW_STYLE = { cursor: 'pointer' };
const rowClassName = (station: StationResponse) => (station.status === 'pending' ? 'pending-row' : '');

export function StationTable({
  stations,
  loading,
  ticked,
  onTick,
  onOpen,
  approving,
  waking,
  ...handlers
}: StationTableProps) {
  // The columns, row handlers and ticks are made anew only when what they show changes, so that a
  // draw of the page for anything else leaves the rows' cells as they are.
  const latest = useLatest({ onTick, onOpen, ...handlers });
  const columns = useMemo(
    () =>
      stationColumns({
        approving,
        waking,
        onApprove: (station) => latest.current.onApprove(station),
        onReject: (station) => latest.current.onReject(station),
        onCommand: (station, key) => latest.current.onCommand(station, key),
      }),
    [approving, waking, latest],
  );
  // Ticks outlive a filter change and the polls, also for rows the current list does not hold.
  const rowSelection = useMemo(
    () => ({
      selectedRowKeys: ticked,
      preserveSelectedRowKeys: true,
      onChange: (keys: Key[]) => latest.current.onTick(keys.map(String)),
    }),
    [ticked, latest],
  );
  const onRow = useCallback(
    (station: StationResponse) => ({
      style: ROW_STYLE,
      onClick: (event: MouseEvent) => {
        if ((event.target as HTMLElement).closest('.ant-table-selection-column')) return;
        latest.current.onOpen(station);
      },
    }),
    [latest],
  );
  return (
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
  );
}
