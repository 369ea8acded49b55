import { Button, Popconfirm, Space, Table, Tag, Typography } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import { actionColumn } from '../../components/actionColumn';
import { orderKeys } from '../../services/orders.queries';
import {
  getStatusColor,
  getStatusLabel,
  nextStatus,
  orderLines,
  updateOrderStatus,
  type Order,
  type OrderStatus,
} from '../../services/orders.service';
import { useAuth } from '../../shared/auth';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { formatMoney } from '../../shared/format';

interface OrdersTableProps {
  orders: Order[];
  loading: boolean;
}

export function OrdersTable({ orders, loading }: OrdersTableProps) {
  const { token, tenantId } = useAuth();
  const changeStatus = useRecordChange(
    ({ id, status }: { id: string; status: OrderStatus }) => updateOrderStatus(id, status, token, tenantId),
    {
      done: 'Статус заказа обновлен',
      failed: 'Ошибка при обновлении статуса',
      stale: [orderKeys.today(tenantId), orderKeys.todayStats(tenantId)],
      globalToasts: true,
    },
  );

  const actions = (order: Order) => {
    const next = nextStatus(order.status, 'bar');
    return (
      <Space>
        {next && (
          <Button
            type="primary"
            size="small"
            loading={changeStatus.isPending}
            onClick={() => changeStatus.mutate({ id: order.id, status: next })}
          >
            {getStatusLabel(next)}
          </Button>
        )}
        {order.status === 'pending' && (
          <Popconfirm
            title="Отменить заказ?"
            okText="Да"
            cancelText="Нет"
            onConfirm={() => changeStatus.mutate({ id: order.id, status: 'cancelled' })}
          >
            <Button danger size="small">
              Отменить
            </Button>
          </Popconfirm>
        )}
      </Space>
    );
  };

  const columns: ColumnsType<Order> = [
    {
      title: '№',
      key: 'order_number',
      render: (_, order) => <Typography.Text strong>{`#${order.order_number}`}</Typography.Text>,
    },
    { title: 'Станция', key: 'station_id', render: (_, order) => order.station_id ?? '-' },
    {
      title: 'Товары',
      key: 'items',
      render: (_, order) =>
        orderLines(order)
          .map((item) => `${item.item_name} x${item.quantity}`)
          .join(', '),
    },
    {
      title: 'Сумма',
      key: 'total_price',
      className: 'cell-one-line',
      render: (_, order) => formatMoney(order.total_price),
    },
    {
      title: 'Статус',
      key: 'status',
      render: (_, order) => <Tag color={getStatusColor(order.status)}>{getStatusLabel(order.status)}</Tag>,
    },
    actionColumn({ title: 'Действия', render: (_, order) => actions(order) }),
  ];

  return (
    <Table
      rowKey="id"
      columns={columns}
      dataSource={orders}
      loading={loading}
      pagination={{ pageSize: 10 }}
      scroll={{ x: true }}
    />
  );
}
