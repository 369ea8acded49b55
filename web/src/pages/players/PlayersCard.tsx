import { UserAddOutlined } from '@ant-design/icons';
import { Button, Card, Empty, Input, Space, Table, Typography } from 'antd';
import { useState } from 'react';
import { PLAYERS_PAGE_SIZE } from '../../services/players.queries';
import type { PlayerListResponse, PlayerResponse } from '../../services/players.service';
import { playerColumns } from './playerColumns';

interface PlayersCardProps {
  reply: PlayerListResponse | undefined;
  loading: boolean;
  /** A search or page is on its way; an empty reply shows the empty state only once it has come. */
  fetching: boolean;
  page: number;
  onPage: (page: number) => void;
  onSearch: (text: string) => void;
  onAdd: () => void;
  onDetails: (player: PlayerResponse) => void;
  onTopUp: (player: PlayerResponse) => void;
}

/** One page of the players, the name search that picks them and the way to add one. */
export function PlayersCard({
  reply,
  loading,
  fetching,
  page,
  onPage,
  onSearch,
  onAdd,
  onDetails,
  onTopUp,
}: PlayersCardProps) {
  const [searchText, setSearchText] = useState('');
  const empty = reply !== undefined && reply.players.length === 0 && !fetching;
  return (
    <Card
      title={
        <Typography.Title level={4} style={{ margin: 0 }}>
          Players
        </Typography.Title>
      }
      extra={
        <Space>
          <Input.Search
            style={{ width: 300 }}
            placeholder="Search by username..."
            allowClear
            enterButton
            value={searchText}
            onChange={(event) => setSearchText(event.target.value)}
            onSearch={onSearch}
          />
          <Button type="primary" icon={<UserAddOutlined />} onClick={onAdd}>
            Добавить игрока
          </Button>
        </Space>
      }
    >
      {empty ? (
        <Empty image={Empty.PRESENTED_IMAGE_SIMPLE} description="No players yet" />
      ) : (
        <Table
          rowKey="id"
          columns={playerColumns(onDetails, onTopUp)}
          dataSource={reply?.players ?? []}
          loading={loading}
          scroll={{ x: true }}
          pagination={{
            current: page,
            pageSize: PLAYERS_PAGE_SIZE,
            total: reply?.total ?? 0,
            showSizeChanger: false,
            showTotal: (total) => `Total ${total} players`,
            onChange: onPage,
          }}
        />
      )}
    </Card>
  );
}
