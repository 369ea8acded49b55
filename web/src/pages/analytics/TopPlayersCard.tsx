import { UserOutlined } from '@ant-design/icons';
import { Card, Empty, Space, Table, Typography, type TableColumnsType } from 'antd';
import type { PlayerResponse } from '../../services/players.service';
import { ABSENT, formatMoney, formatText, numberOf } from '../../shared/format';
import { formatPlaytime } from './analyticsFigures';

const columns: TableColumnsType<PlayerResponse> = [
  { title: '#', key: 'place', width: 50, render: (_value, _player, index) => index + 1 },
  {
    title: 'Игрок',
    key: 'username',
    render: (_value, player) => (
      <Space>
        <UserOutlined />
        <Typography.Text strong>{formatText(player.username)}</Typography.Text>
      </Space>
    ),
  },
  { title: 'Время игры', key: 'playtime', render: (_value, player) => formatPlaytime(player.total_playtime_minutes) },
  { title: 'Сессий', key: 'sessions', render: (_value, player) => numberOf(player.total_sessions) ?? ABSENT },
  {
    title: 'Баланс',
    key: 'balance',
    className: 'cell-one-line',
    render: (_value, player) => formatMoney(player.balance),
  },
];

export function TopPlayersCard({ players }: { players: PlayerResponse[] }) {
  return (
    <Card
      title={
        <>
          <UserOutlined /> ТОП-10 игроков по времени
        </>
      }
    >
      {players.length > 0 ? (
        <Table
          size="small"
          rowKey="id"
          pagination={false}
          columns={columns}
          dataSource={players}
          scroll={{ x: true }}
        />
      ) : (
        <Empty description="Нет данных" />
      )}
    </Card>
  );
}
