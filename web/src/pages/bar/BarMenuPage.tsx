import { AppstoreOutlined, CoffeeOutlined, ShoppingCartOutlined } from '@ant-design/icons';
import { Badge, Card, Col, Row, Space, Statistic, Tabs, Typography } from 'antd';
import { useState } from 'react';
import { useBarCategories, useBarItems, useTodayOrders, useTodayOrderStats } from './barQueries';
import { CategoriesTab } from './CategoriesTab';
import { ItemsTab } from './ItemsTab';
import { countInProcess } from './orderSteps';
import { OrdersTable } from './OrdersTable';
import { useNewOrderBeep } from './useNewOrderBeep';

const IN_PROCESS_COLOR = '#faad14';

export default function BarMenuPage() {
  const [activeTab, setActiveTab] = useState('menu');
  const categories = useBarCategories();
  const items = useBarItems();
  const orders = useTodayOrders();
  const stats = useTodayOrderStats();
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
            <Statistic title="Заказов сегодня" value={stats.data?.total_orders ?? 0} prefix={<ShoppingCartOutlined />} />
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
