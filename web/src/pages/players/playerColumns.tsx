import { ClockCircleOutlined, DollarOutlined, PlusOutlined, UserOutlined } from '@ant-design/icons';
import { Badge, Button, Space, Typography, type TableColumnsType } from 'antd';
import { actionColumn } from '../../components/actionColumn';
import type { PlayerResponse } from '../../services/players.service';
import { formatRelative, shortId } from '../../shared/format';
import { PlayerAvatar } from './PlayerAvatar';
import { balanceColor, formatPlaytime, POSITIVE_COLOR } from './playerFormat';

const SMALL_SECONDARY = { fontSize: 12 };

export function playerColumns(
  onDetails: (player: PlayerResponse) => void,
  onTopUp: (player: PlayerResponse) => void,
): TableColumnsType<PlayerResponse> {
  return [
    {
      title: 'Player',
      key: 'player',
      render: (_, player) => (
        <Space>
          <PlayerAvatar />
          <div>
            <Typography.Text strong>{player.username}</Typography.Text>
            <br />
            <Typography.Text type="secondary" style={SMALL_SECONDARY}>
              ID: {shortId(player.id)}
            </Typography.Text>
          </div>
        </Space>
      ),
    },
    {
      title: 'Balance',
      key: 'balance',
      className: 'cell-one-line',
      sorter: (a, b) => a.balance - b.balance,
      render: (_, player) => (
        <Space style={{ color: balanceColor(player.balance), fontSize: 16 }}>
          <DollarOutlined />
          <strong>{player.balance} ₸</strong>
        </Space>
      ),
    },
    {
      title: 'Sessions',
      key: 'sessions',
      render: (_, player) => (
        <div>
          {player.active_sessions > 0 ? (
            <Badge status="processing" text={`${player.active_sessions} active`} />
          ) : (
            <Badge status="default" text="No active session" />
          )}
          <br />
          <Typography.Text type="secondary" style={SMALL_SECONDARY}>
            Total: {player.total_sessions}
          </Typography.Text>
        </div>
      ),
    },
    {
      title: 'Playtime',
      key: 'playtime',
      sorter: (a, b) => a.total_playtime_minutes - b.total_playtime_minutes,
      render: (_, player) => (
        <Space>
          <ClockCircleOutlined />
          {formatPlaytime(player.total_playtime_minutes)}
        </Space>
      ),
    },
    {
      title: 'Joined',
      key: 'joined',
      render: (_, player) => <Typography.Text type="secondary">{formatRelative(player.created_at)}</Typography.Text>,
    },
    actionColumn({
      title: 'Actions',
      width: 200,
      render: (_, player) => (
        <Space>
          <Button type="link" icon={<UserOutlined />} onClick={() => onDetails(player)}>
            Details
          </Button>
          <Button type="link" icon={<PlusOutlined />} style={{ color: POSITIVE_COLOR }} onClick={() => onTopUp(player)}>
            Top Up
          </Button>
        </Space>
      ),
    }),
  ];
}
