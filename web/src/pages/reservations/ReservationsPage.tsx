import { CheckOutlined, CloseOutlined, DeleteOutlined, PlusOutlined } from '@ant-design/icons';
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { App, Button, Card, Empty, Form, Popconfirm, Space, Table, Tag, Typography, type TableColumnsType } from 'antd';
import dayjs from 'dayjs';
import { useState } from 'react';
import { useAuth } from '../../shared/auth';
import { validatedFields } from '../../shared/formValidation';
import { listPCGroups } from '../../services/pcgroups.service';
import {
  activateReservation,
  cancelReservation,
  createReservation,
  deleteReservation,
  listReservations,
  type ReservationCreateInput,
  type ReservationResponse,
} from '../../services/reservations.service';
import { listStations } from '../../services/station.service';
import { CreateReservationModal, RESERVATION_TIME_FORMAT } from './CreateReservationModal';
import { reservationBody, type ReservationFormValues } from './reservationBody';
import { ReservationStatusBadge } from './reservationStatus';

/** Pushed rows carry fewer fields than fetched ones; a pushed start time may be missing. */
type ReservationRow = Pick<
  ReservationResponse,
  'id' | 'user_id' | 'station_id' | 'group_id' | 'duration_minutes' | 'status'
> & { start_time: string | null };

const NO_CANCEL = new Set(['cancelled', 'completed']);

export default function ReservationsPage() {
  const { token, tenantId } = useAuth();
  const { message, modal } = App.useApp();
  const queryClient = useQueryClient();
  const [form] = Form.useForm<ReservationFormValues>();
  const [dialogOpen, setDialogOpen] = useState(false);
  const signedIn = Boolean(token && tenantId);
  const auth = [token ?? undefined, tenantId ?? undefined] as const;

  // The push channel overwrites the reservation and station entries whole, so pushed changes show at once.
  const reservations = useQuery<ReservationRow[]>({
    queryKey: ['reservations', tenantId],
    queryFn: () => listReservations(auth[0], {}, auth[1]),
    enabled: signedIn,
  });
  const stations = useQuery({
    queryKey: ['stations', tenantId],
    queryFn: () => listStations(auth[0], {}, auth[1]),
    enabled: signedIn,
  });
  const groups = useQuery({
    queryKey: ['pcgroups', tenantId],
    queryFn: () => listPCGroups(...auth),
    enabled: signedIn,
  });

  const closeDialog = () => {
    setDialogOpen(false);
    form.resetFields();
  };
  const openDialog = () => {
    form.resetFields();
    setDialogOpen(true);
  };

  // Every change refetches the full records, which replace pushed rows.
  const change = <Input,>(request: (input: Input) => Promise<unknown>, done: string, failed: string, after?: () => void) => ({
    mutationFn: request,
    onSuccess: () => {
      void message.success(done);
      void queryClient.invalidateQueries({ queryKey: ['reservations', tenantId] });
      after?.();
    },
    onError: () => void message.error(failed),
  });
  const create = useMutation(
    change(
      (body: ReservationCreateInput) => createReservation(body, ...auth),
      'Reservation created successfully',
      'Failed to create reservation',
      closeDialog,
    ),
  );
  const activate = useMutation(
    change((id: string) => activateReservation(id, ...auth), 'Reservation activated', 'Failed to activate reservation'),
  );
  const cancel = useMutation(
    change((id: string) => cancelReservation(id, ...auth), 'Reservation cancelled', 'Failed to cancel reservation'),
  );
  const remove = useMutation(
    change((id: string) => deleteReservation(id, ...auth), 'Reservation deleted', 'Failed to delete reservation'),
  );

  const submit = async () => {
    const values = await validatedFields(form);
    if (values) create.mutate(reservationBody(values));
  };

  const confirmCancel = (id: string) =>
    modal.confirm({
      title: 'Cancel reservation?',
      content: 'Are you sure you want to cancel this reservation? This action cannot be undone.',
      okText: 'Cancel Reservation',
      okType: 'danger',
      cancelText: 'Go Back',
      onOk: () => cancel.mutate(id),
    });

  const stationName = (id: string) => stations.data?.find((station) => station.id === id)?.name;
  const groupName = (id: string) => groups.data?.find((group) => group.id === id)?.name;

  const columns: TableColumnsType<ReservationRow> = [
    {
      title: 'User ID',
      key: 'user_id',
      render: (_, row) => <Typography.Text code>{row.user_id.slice(0, 8)}</Typography.Text>,
    },
    {
      title: 'Station / Group',
      key: 'target',
      render: (_, row) => {
        if (row.station_id) return <Tag color="blue">{stationName(row.station_id) ?? 'Unknown Station'}</Tag>;
        if (row.group_id) return <Tag color="purple">{groupName(row.group_id) ?? 'Unknown Group'}</Tag>;
        return '-';
      },
    },
    {
      title: 'Start Time',
      key: 'start_time',
      render: (_, row) => (row.start_time ? dayjs(row.start_time).format(RESERVATION_TIME_FORMAT) : '-'),
    },
    { title: 'Duration', key: 'duration', render: (_, row) => `${row.duration_minutes} min` },
    { title: 'Status', key: 'status', render: (_, row) => <ReservationStatusBadge status={row.status} /> },
    {
      title: 'Actions',
      key: 'actions',
      width: 150,
      render: (_, row) => (
        <Space size="small">
          {row.status === 'pending' && (
            <Button type="link" size="small" icon={<CheckOutlined />} onClick={() => activate.mutate(row.id)}>
              Activate
            </Button>
          )}
          {!NO_CANCEL.has(row.status) && (
            <Button type="link" size="small" danger icon={<CloseOutlined />} onClick={() => confirmCancel(row.id)}>
              Cancel
            </Button>
          )}
          <Popconfirm title="Delete this reservation?" okText="Yes" cancelText="No" onConfirm={() => remove.mutate(row.id)}>
            <Button type="link" size="small" danger icon={<DeleteOutlined />} aria-label="delete" />
          </Popconfirm>
        </Space>
      ),
    },
  ];

  const rows = reservations.data ?? [];
  return (
    <Card
      title={
        <Typography.Title level={4} style={{ margin: 0 }}>
          Reservations
        </Typography.Title>
      }
      extra={
        <Button type="primary" icon={<PlusOutlined />} onClick={openDialog}>
          New Reservation
        </Button>
      }
    >
      {rows.length === 0 && !reservations.isLoading ? (
        <Empty description="No reservations" />
      ) : (
        <Table
          rowKey="id"
          columns={columns}
          dataSource={rows}
          loading={reservations.isLoading}
          pagination={{ pageSize: 10 }}
          scroll={{ x: true }}
        />
      )}
      <CreateReservationModal
        form={form}
        open={dialogOpen}
        busy={create.isPending}
        stations={stations.data ?? []}
        groups={groups.data ?? []}
        onSubmit={() => void submit()}
        onClose={closeDialog}
      />
    </Card>
  );
}
