import { CheckOutlined, CloseOutlined, DeleteOutlined } from '@ant-design/icons';
import { Button, Popconfirm, Space, Tag, Typography, type TableColumnsType } from 'antd';
import { actionColumn } from '../../components/actionColumn';
import type { ReservationRow } from '../../services/reservations.queries';
import { formatDate, numberOf, shortId } from '../../shared/format';
import { RESERVATION_TIME_FORMAT } from './CreateReservationModal';
import { ReservationStatusBadge } from './reservationStatus';

const NO_CANCEL = new Set(['cancelled', 'completed']);

/** What the table shows for a field without a usable value. */
const ABSENT = '-';

function durationText(value: unknown): string {
  const minutes = numberOf(value);
  return minutes === null ? ABSENT : `${minutes} min`;
}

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
      render: (_, row) => <Typography.Text code>{shortId(row.user_id, ABSENT)}</Typography.Text>,
    },
    {
      title: 'Station / Group',
      key: 'target',
      render: (_, row) => {
        if (row.station_id) return <Tag color="blue">{stationName(row.station_id) ?? 'Unknown Station'}</Tag>;
        if (row.group_id) return <Tag color="purple">{groupName(row.group_id) ?? 'Unknown Group'}</Tag>;
        return ABSENT;
      },
    },
    {
      title: 'Start Time',
      key: 'start_time',
      render: (_, row) => formatDate(row.start_time, RESERVATION_TIME_FORMAT, ABSENT),
    },
    { title: 'Duration', key: 'duration', render: (_, row) => durationText(row.duration_minutes) },
    { title: 'Status', key: 'status', render: (_, row) => <ReservationStatusBadge status={row.status} /> },
    actionColumn({
      title: 'Actions',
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
    }),
  ];
}
