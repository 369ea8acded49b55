import { ClockCircleOutlined, StopOutlined, UserOutlined } from '@ant-design/icons';
import { Badge, Button, Space, Tag, Tooltip, Typography, type TableColumnsType } from 'antd';
import type { SessionResponse } from '../../services/sessions.service';
import { formatDate, formatMoney } from '../../shared/format';
import { elapsedText } from './sessionFigures';

export const playerName = (session: SessionResponse) => session.username || 'Гость';

function StatusCell({ status }: { status: string }) {
  if (status === 'active')
    return <Badge status="processing" text={<span style={{ color: '#52c41a' }}>Активна</span>} />;
  if (status === 'paused') return <Badge status="warning" text="Пауза" />;
  return <Badge status="default" text="Завершена" />;
}

/** The table's columns; only an active session offers the stop button. */
export function sessionColumns(
  onStop: (session: SessionResponse) => void,
  stopping: boolean,
): TableColumnsType<SessionResponse> {
  return [
    {
      title: 'Игрок',
      key: 'player',
      width: 180,
      render: (_, session) => (
        <Space>
          <UserOutlined style={{ color: '#1890ff' }} />
          <strong>{playerName(session)}</strong>
        </Space>
      ),
    },
    {
      title: 'Станция',
      key: 'station',
      width: 120,
      render: (_, session) => <Tag color="blue">{session.station_name || 'N/A'}</Tag>,
    },
    {
      title: 'Статус',
      key: 'status',
      width: 100,
      render: (_, session) => <StatusCell status={session.status} />,
    },
    {
      title: 'Время',
      key: 'time',
      width: 150,
      render: (_, session) => (
        <div>
          <Space>
            <ClockCircleOutlined style={{ color: '#faad14' }} />
            <strong>{elapsedText(session)}</strong>
          </Space>
          <div>
            <Typography.Text type="secondary" style={{ fontSize: 11 }}>
              с {formatDate(session.started_at, 'HH:mm')}
            </Typography.Text>
          </div>
        </div>
      ),
    },
    {
      title: 'Сумма',
      key: 'cost',
      className: 'cell-one-line',
      width: 100,
      render: (_, session) => <strong style={{ color: '#722ed1' }}>{formatMoney(session.cost)}</strong>,
    },
    {
      key: 'actions',
      width: 100,
      render: (_, session) =>
        session.status === 'active' && (
          <Tooltip title="Завершить">
            <Button
              type="primary"
              danger
              size="small"
              icon={<StopOutlined />}
              aria-label="Завершить"
              loading={stopping}
              onClick={() => onStop(session)}
            />
          </Tooltip>
        ),
    },
  ];
}
