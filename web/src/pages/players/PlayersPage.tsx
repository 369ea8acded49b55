import { useQuery } from '@tanstack/react-query';
import { Card, Table, Typography } from 'antd';
import { useAuth } from '../../shared/auth';
import { listPlayers, type PlayerResponse } from '../../services/players.service';

const PAGE_SIZE = 20;

export default function PlayersPage() {
  const { token, tenantId } = useAuth();
  const players = useQuery({
    queryKey: ['players', tenantId, '', 1],
    queryFn: () => listPlayers(token, { page: 1, page_size: PAGE_SIZE }, tenantId),
    enabled: Boolean(token && tenantId),
  });
  return (
    <Card title={<Typography.Title level={4} style={{ margin: 0 }}>Players</Typography.Title>}>
      <Table<PlayerResponse>
        rowKey="id"
        loading={players.isLoading}
        dataSource={players.data?.players ?? []}
        pagination={false}
        columns={[
          { title: 'Player', dataIndex: 'username', key: 'player' },
          { title: 'Balance', key: 'balance', render: (_, row) => `${row.balance} ₸` },
        ]}
      />
    </Card>
  );
}
