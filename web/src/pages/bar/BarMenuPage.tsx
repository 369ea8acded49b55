import { AppstoreOutlined, CoffeeOutlined, ShoppingCartOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { Badge, Card, Col, Row, Space, Statistic, Tabs, Typography } from 'antd';
import { useState } from 'react';
import { barQueries } from '../../services/bar.queries';
import { orderQueries } from '../../services/orders.queries';
import { useAuth } from '../../shared/auth';
import { CategoriesTab } from './CategoriesTab';
import { ItemsTab } from './ItemsTab';
import { countInProcess } from './orderCounts';
import { OrdersTable } from './OrdersTable';
import { useNewOrderBeep } from './useNewOrderBeep';

const IN_PROCESS_COLOR = '#faad14';
const ORDERS_REFETCH_MS = 10_000;
const STATS_REFETCH_MS = 30_000;

export default function BarMenuPage() {
  const { token, tenantId } = useAuth();
  const [activeTab, setActiveTab] = useState('menu');
  const categories = useQuery(barQueries.categories(token, tenantId));
  const items = useQuery(barQueries.items(token, tenantId));
  // Polling pauses while the console is hidden, the query cache's default.
  const orders = useQuery({ ...orderQueries.today(token, tenantId), refetchInterval: ORDERS_REFETCH_MS });
  const stats = useQuery({ ...orderQueries.todayStats(token, tenantId), refetchInterval: STATS_REFETCH_MS });
  useNewOrderBeep(orders.data);

  const inProcess = countInProcess(orders.data ?? []);

  const tabs = [
    {
      key: 'orders',
      label: (
        <span>
          <ShoppingCartOutlined /> Заказы
          {inProcess > 0 && <Badge count={inProcess} style={{ marginLeft: 8 }} />}
        </span>
      ),
      children: (
        <Card>
          <OrdersTable orders={orders.data ?? []} loading={orders.isLoading} />
        </Card>
      ),
    },
    {
      key: 'menu',
      label: (
        <span>
          <CoffeeOutlined /> Меню
        </span>
      ),
      children: <ItemsTab items={items.data ?? []} categories={categories.data ?? []} loading={items.isLoading} />,
    },
    {
      key: 'categories',
      label: (
        <span>
          <AppstoreOutlined /> Категории
        </span>
      ),
      children: <CategoriesTab categories={categories.data ?? []} loading={categories.isLoading} />,
    },
  ];

  return (
    <div>
      <div style={{ marginBottom: 24 }}>
        <Space>
          <CoffeeOutlined />
          <Typography.Title level={3} style={{ margin: 0 }}>
            Управление баром
          </Typography.Title>
        </Space>
        <div>
          <Typography.Text type="secondary">Меню, категории и заказы</Typography.Text>
        </div>
      </div>
      <Row gutter={16} style={{ marginBottom: 24 }}>
        <Col xs={24} sm={8}>
          <Card size="small">
            <Statistic
              title="Заказов сегодня"
              value={stats.data?.total_orders ?? 0}
              prefix={<ShoppingCartOutlined />}
            />
          </Card>
        </Col>
        <Col xs={24} sm={8}>
          <Card size="small">
            <Statistic title="Выручка" value={stats.data?.total_revenue ?? 0} suffix="₸" />
          </Card>
        </Col>
        <Col xs={24} sm={8}>
          <Card size="small">
            <Statistic
              title="В обработке"
              value={inProcess}
              valueStyle={inProcess > 0 ? { color: IN_PROCESS_COLOR } : undefined}
            />
          </Card>
        </Col>
      </Row>
      <Tabs activeKey={activeTab} onChange={setActiveTab} items={tabs} />
    </div>
  );
}
