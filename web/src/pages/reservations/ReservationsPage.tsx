import { useQuery } from '@tanstack/react-query';
import { Card, Table, Typography } from 'antd';
import { useAuth } from '../../shared/auth';
import { listReservations, type ReservationResponse } from '../../services/reservations.service';

export default function ReservationsPage() {
  const { token, tenantId } = useAuth();
  const reservations = useQuery({
    queryKey: ['reservations', tenantId],
    queryFn: () => listReservations(token, {}, tenantId),
    enabled: Boolean(token && tenantId),
  });
  return (
    <Card title={<Typography.Title level={4} style={{ margin: 0 }}>Reservations</Typography.Title>}>
      <Table<ReservationResponse>
        rowKey="id"
        loading={reservations.isLoading}
        dataSource={reservations.data ?? []}
        columns={[
          { title: 'User ID', key: 'user', render: (_, row) => <Typography.Text code>{row.user_id.slice(0, 8)}</Typography.Text> },
          { title: 'Duration', key: 'duration', render: (_, row) => `${row.duration_minutes} min` },
          { title: 'Status', dataIndex: 'status', key: 'status' },
        ]}
      />
    </Card>
  );
}
