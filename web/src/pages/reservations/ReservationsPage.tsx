import { PlusOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { App, Button, Card, Empty, Table, Typography } from 'antd';
import { useAuth } from '../../shared/auth';
import { validatedFields } from '../../shared/formValidation';
import { useFormDialog } from '../../shared/hooks/useFormDialog';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { pcGroupQueries } from '../../services/pcgroups.queries';
import { reservationQueries } from '../../services/reservations.queries';
import { reservationKeys } from '../../services/reservations.keys';
import {
  activateReservation,
  cancelReservation,
  createReservation,
  deleteReservation,
  type ReservationCreateInput,
} from '../../services/reservations.service';
import { stationQueries } from '../../services/station.queries';
import { CreateReservationModal } from './CreateReservationModal';
import { reservationBody, type ReservationFormValues } from './reservationBody';
import { reservationColumns } from './reservationColumns';

export default function ReservationsPage() {
  const { token, tenantId } = useAuth();
  const { modal } = App.useApp();
  const dialog = useFormDialog<ReservationFormValues>();
  const enabled = Boolean(token && tenantId);

  // The push channel overwrites the reservation and station entries whole, so pushed changes show at once.
  const reservations = useQuery({ ...reservationQueries.club(token, tenantId), enabled });
  const stations = useQuery({ ...stationQueries.club(token, tenantId), enabled });
  const groups = useQuery({ ...pcGroupQueries.club(token, tenantId), enabled });

  // Every change refetches the full records, which replace pushed rows.
  const report = (done: string, failed: string, onDone?: () => void) => ({
    done,
    failed,
    stale: [reservationKeys.club(tenantId)],
    onDone,
  });
  const create = useRecordChange(
    (body: ReservationCreateInput) => createReservation(body, token, tenantId),
    report('Reservation created successfully', 'Failed to create reservation', dialog.close),
  );
  const activate = useRecordChange(
    (id: string) => activateReservation(id, token, tenantId),
    report('Reservation activated', 'Failed to activate reservation'),
  );
  const cancel = useRecordChange(
    (id: string) => cancelReservation(id, token, tenantId),
    report('Reservation cancelled', 'Failed to cancel reservation'),
  );
  const remove = useRecordChange(
    (id: string) => deleteReservation(id, token, tenantId),
    report('Reservation deleted', 'Failed to delete reservation'),
  );

  const openDialog = () => {
    dialog.form.resetFields();
    dialog.show();
  };
  const submit = async () => {
    const values = await validatedFields(dialog.form);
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

  const columns = reservationColumns({
    stationName: (id) => stations.data?.find((station) => station.id === id)?.name,
    groupName: (id) => groups.data?.find((group) => group.id === id)?.name,
    onActivate: (id) => activate.mutate(id),
    onCancel: confirmCancel,
    onDelete: (id) => remove.mutate(id),
  });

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
        form={dialog.form}
        open={dialog.open}
        busy={create.isPending}
        stations={stations.data ?? []}
        groups={groups.data ?? []}
        onSubmit={() => void submit()}
        onClose={dialog.close}
      />
    </Card>
  );
}
