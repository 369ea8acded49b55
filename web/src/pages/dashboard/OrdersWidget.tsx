import { CheckOutlined, CoffeeOutlined } from '@ant-design/icons';
import { Badge, Button, Card, Space, Tag, Typography } from 'antd';
import { memo } from 'react';
import { useNavigate } from 'react-router-dom';
import { orderKeys } from '../../services/orders.queries';
import {
  getStatusColor,
  getStatusLabel,
  orderLines,
  updateOrderStatus,
  type Order,
  type OrderStatus,
} from '../../services/orders.service';
import { useAuth } from '../../shared/auth';
import { formatRelative } from '../../shared/format';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { useStableHandler } from '../../shared/hooks/useStableHandler';
import { nextOrderStep, SHOWN_LINES, SHOWN_ORDERS } from './openOrders';

function cardBackground(status: string): string {
  if (status === 'pending') return 'rgba(250, 173, 20, 0.1)';
  if (status === 'ready') return 'rgba(82, 196, 26, 0.1)';
  return 'rgba(255, 255, 255, 0.05)';
}

interface OrderCardProps {
  order: Order;
  /** How long ago the order came in, as of the widget's latest draw. */
  age: string;
  busy: boolean;
  onAdvance: (orderId: string, status: OrderStatus) => void;
}

// The page draws on every fetch of the floor; a card draws again only when its order, age or state has changed.
const OrderCard = memo(function OrderCard({ order, age, busy, onAdvance }: OrderCardProps) {
  const step = nextOrderStep(order.status);
  const lines = orderLines(order);
  const further = lines.length - SHOWN_LINES;
  return (
    <div
      data-testid="order-card"
      style={{ minWidth: 200, borderRadius: 8, padding: 12, background: cardBackground(order.status) }}
    >
      <Space>
        <Typography.Text strong>{`#${order.order_number}`}</Typography.Text>
        <Tag color={getStatusColor(order.status)}>{getStatusLabel(order.status)}</Tag>
      </Space>
      <div style={{ fontSize: 12 }}>
        {lines.slice(0, SHOWN_LINES).map((line) => (
          <div key={line.id}>{`${line.quantity}x ${line.item_name}`}</div>
        ))}
        {further > 0 && <Typography.Text type="secondary">{`+${further} ещё`}</Typography.Text>}
      </div>
      <Typography.Text type="secondary" style={{ fontSize: 12, display: 'block' }}>
        {age}
      </Typography.Text>
      {step && (
        <Button
          size="small"
          type={step.primary ? 'primary' : 'default'}
          icon={step.primary ? <CheckOutlined /> : undefined}
          loading={busy}
          onClick={() => onAdvance(order.id, step.target)}
        >
          {step.label}
        </Button>
      )}
    </div>
  );
});

/** Today's open bar orders with the one next step each; shown only while there are any. */
export function OrdersWidget({ orders }: { orders: Order[] }) {
  const { token, tenantId } = useAuth();
  const navigate = useNavigate();

  const advance = useRecordChange(
    ({ orderId, status }: { orderId: string; status: OrderStatus }) =>
      updateOrderStatus(orderId, status, token, tenantId),
    { done: 'Статус заказа обновлен', failed: 'Ошибка обновления статуса', stale: [orderKeys.allDashboards] },
  );
  const advanceOrder = useStableHandler((orderId: string, status: OrderStatus) => advance.mutate({ orderId, status }));

  if (orders.length === 0) return null;
  const pending = orders.filter((order) => order.status === 'pending').length;
  const title = (
    <Space>
      <CoffeeOutlined style={{ color: '#faad14' }} />
      Заказы из бара
      <Badge count={pending} />
    </Space>
  );
  return (
    <Card
      size="small"
      title={title}
      extra={
        <Button size="small" onClick={() => navigate('/bar')}>
          Все заказы
        </Button>
      }
      style={{ borderRadius: 8, borderColor: 'rgba(250, 173, 20, 0.3)', marginBottom: 12 }}
    >
      <div style={{ display: 'flex', gap: 12, overflowX: 'auto', paddingBottom: 8 }}>
        {orders.slice(0, SHOWN_ORDERS).map((order) => (
          <OrderCard
            key={order.id}
            order={order}
            age={formatRelative(order.created_at)}
            busy={advance.isPending}
            onAdvance={advanceOrder}
          />
        ))}
      </div>
    </Card>
  );
}
