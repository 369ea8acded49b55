import { DollarOutlined, PlusOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { Button, Card, Form, Table } from 'antd';
import { useMemo, useState } from 'react';
import { useLibraryLook } from '../../components/plain/libraryLook';
import { PageHeading } from '../../components/PageHeading';
import { PlainStyles } from '../../components/plain/PlainStyles';
import { useAuth } from '../../hooks/useAuth';
import { tariffKeys, tariffQueries } from '../../services/tariff.queries';
import {
  createTariff,
  createTimeSlot,
  deleteTariff,
  updateTariff,
  type CreateTariffRequest,
  type Tariff,
  type UpdateTariffRequest,
} from '../../services/tariff.service';
import { useFormDialog } from '../../shared/hooks/useFormDialog';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { useStableHandler } from '../../shared/hooks/useStableHandler';
import { tariffColumns } from './tariffColumns';
import { TariffDialog } from './TariffDialog';
import { TariffExamples } from './TariffExamples';
import { timeSlotRequest, TimeSlotModal, type TimeSlotFormValues } from './TimeSlotModal';
import { useRowsInSteps } from './useRowsInSteps';

const NO_TARIFFS: Tariff[] = [];

export default function TariffsPage() {
  const { token, tenantId } = useAuth();
  const createDialog = useFormDialog<CreateTariffRequest>();
  const [editForm] = Form.useForm<UpdateTariffRequest>();
  const [slotForm] = Form.useForm<TimeSlotFormValues>();
  const [editing, setEditing] = useState<Tariff>();
  const [slotTariff, setSlotTariff] = useState<Tariff>();
  const stale = [tariffKeys.club(tenantId)];

  const { data: tariffs = NO_TARIFFS, isLoading } = useQuery(tariffQueries.club(token, tenantId));
  // The rows under the spinner when it lifts its blur of the table (a draw after it is told) are
  // styled once more: only the first step of them.
  const rows = useRowsInSteps(tariffs);

  const closeEdit = () => {
    setEditing(undefined);
    editForm.resetFields();
  };
  const closeSlots = () => {
    setSlotTariff(undefined);
    slotForm.resetFields();
  };

  const create = useRecordChange((values: CreateTariffRequest) => createTariff(values, token, tenantId), {
    done: 'Тариф создан успешно',
    failed: 'Ошибка при создании тарифа',
    stale,
    onDone: createDialog.close,
  });
  const update = useRecordChange(
    ({ id, values }: { id: string; values: UpdateTariffRequest }) => updateTariff(id, values, token, tenantId),
    { done: 'Тариф обновлен', failed: 'Ошибка при обновлении тарифа', stale, onDone: closeEdit },
  );
  const remove = useRecordChange((id: string) => deleteTariff(id, token, tenantId), {
    done: 'Тариф удален',
    failed: 'Ошибка при удалении тарифа',
    stale,
  });
  const addSlot = useRecordChange(
    ({ id, values }: { id: string; values: TimeSlotFormValues }) =>
      createTimeSlot(id, timeSlotRequest(values), token, tenantId),
    { done: 'Временной слот добавлен', failed: 'Ошибка при добавлении слота', onDone: closeSlots },
  );

  const startEdit = useStableHandler((tariff: Tariff) => {
    setEditing(tariff);
    const { name, price_per_minute, description, is_vip, is_active } = tariff;
    editForm.setFieldsValue({ name, price_per_minute, description, is_vip, is_active });
  });
  const removeTariff = useStableHandler((tariff: Tariff) => remove.mutate(tariff.id));
  // The same columns on every draw, so that opening a dialog leaves the rows as they are.
  const look = useLibraryLook();
  const columns = useMemo(
    () => tariffColumns(look, { onEdit: startEdit, onSlots: setSlotTariff, onDelete: removeTariff }),
    [look, startEdit, removeTariff],
  );

  return (
    <div>
      <PageHeading
        icon={<DollarOutlined />}
        title="Управление тарифами"
        subtitle="Настройка цен, временных слотов и пакетных предложений"
      />
      <TariffExamples />
      <Card
        title="Список тарифов"
        extra={
          <Button type="primary" icon={<PlusOutlined />} onClick={createDialog.show}>
            Создать тариф
          </Button>
        }
      >
        <PlainStyles />
        <Table
          rowKey="id"
          columns={columns}
          dataSource={rows}
          loading={isLoading}
          pagination={false}
          scroll={{ x: true }}
        />
      </Card>

      <TariffDialog
        title="Создать новый тариф"
        okText="Создать"
        open={createDialog.open}
        busy={create.isPending}
        form={createDialog.form}
        formName="tariff-create"
        initialValues={{ is_vip: false }}
        withActive={false}
        onSubmit={(values) => create.mutate(values)}
        onCancel={createDialog.close}
      />
      <TariffDialog
        title={`Редактировать тариф - ${editing?.name ?? ''}`}
        okText="Сохранить"
        open={editing !== undefined}
        busy={update.isPending}
        form={editForm}
        formName="tariff-edit"
        withActive
        onSubmit={(values) => editing && update.mutate({ id: editing.id, values })}
        onCancel={closeEdit}
      />
      <TimeSlotModal
        tariffName={slotTariff?.name}
        form={slotForm}
        saving={addSlot.isPending}
        onSubmit={(values) => slotTariff && addSlot.mutate({ id: slotTariff.id, values })}
        onClose={closeSlots}
      />
    </div>
  );
}
