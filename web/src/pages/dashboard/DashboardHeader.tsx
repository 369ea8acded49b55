import { SearchOutlined } from '@ant-design/icons';
import type { QueryKey } from '@tanstack/react-query';
import { Button, Input, Space, Typography } from 'antd';
import { memo } from 'react';
import { FetchingReloadIcon } from '../../components/FetchingReloadIcon';

interface DashboardHeaderProps {
  /** The date and time of the page's latest draw, and who is signed in. */
  subtitle: string;
  search: string;
  onSearch: (text: string) => void;
  /** The floor's entry in the cache, whose fetches the refresh button shows. */
  floorKey: QueryKey;
  onRefresh: () => void;
}

/** The page's title, the station search and the refresh button: drawn again only when one of them changes. */
export const DashboardHeader = memo(function DashboardHeader({
  subtitle,
  search,
  onSearch,
  floorKey,
  onRefresh,
}: DashboardHeaderProps) {
  return (
    <div style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'center', marginBottom: 16 }}>
      <div>
        <Typography.Title level={4} style={{ margin: 0 }}>
          Панель управления
        </Typography.Title>
        <Typography.Text type="secondary">{subtitle}</Typography.Text>
      </div>
      <Space>
        <Input
          allowClear
          style={{ width: 200 }}
          prefix={<SearchOutlined />}
          placeholder="Поиск станции..."
          value={search}
          onChange={(event) => onSearch(event.target.value)}
        />
        <Button icon={<FetchingReloadIcon queryKey={floorKey} />} onClick={onRefresh}>
          Обновить
        </Button>
      </Space>
    </div>
  );
});
