import { CheckOutlined, CloseOutlined, DeleteOutlined } from '@ant-design/icons';
import { Button, Popconfirm, Space, Tag, Typography, type TableColumnsType } from 'antd';
import dayjs from 'dayjs';
import type { ReservationRow } from '../../services/reservations.queries';
import { RESERVATION_TIME_FORMAT } from './CreateReservationModal';
import { ReservationStatusBadge } from './reservationStatus';

const NO_CANCEL = new Set(['cancelled', 'completed']);

interface ReservationColumnsOptions {
  stationName: (id: string) => string | undefined;
  groupName: (id: string) => string | undefined;
  onActivate: (id: string) => void;
  /** Asks before it cancels. */
  onCancel: (id: string) => void;
  onDelete: (id: string) => void;
}

/** The table's columns; a reservation's target is named from the loaded stations and groups. */
export function reservationColumns(options: ReservationColumnsOptions): TableColumnsType<ReservationRow> {
  const { stationName, groupName } = options;
  return [
    {
      title: 'User ID',
      key: 'user_id',
      render: (_, row) => <Typography.Text code>{row.user_id.slice(0, 8)}</Typography.Text>,
    },
    {
      title: 'Station / Group',
      key: 'target',
      render: (_, row) => {
        if (row.station_id) return <Tag color="blue">{stationName(row.station_id) ?? 'Unknown Station'}</Tag>;
        if (row.group_id) return <Tag color="purple">{groupName(row.group_id) ?? 'Unknown Group'}</Tag>;
        return '-';
      },
    },
    {
      title: 'Start Time',
      key: 'start_time',
      render: (_, row) => (row.start_time ? dayjs(row.start_time).format(RESERVATION_TIME_FORMAT) : '-'),
    },
    { title: 'Duration', key: 'duration', render: (_, row) => `${row.duration_minutes} min` },
    { title: 'Status', key: 'status', render: (_, row) => <ReservationStatusBadge status={row.status} /> },
    {
      title: 'Actions',
      key: 'actions',
      width: 150,
      render: (_, row) => (
        <Space size="small">
          {row.status === 'pending' && (
            <Button type="link" size="small" icon={<CheckOutlined />} onClick={() => options.onActivate(row.id)}>
              Activate
            </Button>
          )}
          {!NO_CANCEL.has(row.status) && (
            <Button type="link" size="small" danger icon={<CloseOutlined />} onClick={() => options.onCancel(row.id)}>
              Cancel
            </Button>
          )}
          <Popconfirm
            title="Delete this reservation?"
            okText="Yes"
            cancelText="No"
            onConfirm={() => options.onDelete(row.id)}
          >
            <Button type="link" size="small" danger icon={<DeleteOutlined />} aria-label="delete" />
          </Popconfirm>
        </Space>
      ),
    },
  ];
}
