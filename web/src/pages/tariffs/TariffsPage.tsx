import { ClockCircleOutlined, CrownOutlined, DollarOutlined, EditOutlined, PlusOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { Button, Card, Form, Modal, Space, Table, Tag, Typography, type FormInstance, type TableColumnsType } from 'antd';
import { useState } from 'react';
import { DeleteLink } from '../../components/DeleteLink';
import { PageHeading } from '../../components/PageHeading';
import { useAuth } from '../../hooks/useAuth';
import { createTariff, createTimeSlot, deleteTariff, listTariffs, updateTariff, type CreateTariffRequest, type Tariff, type UpdateTariffRequest } from '../../services/tariff.service';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { TariffExamples } from './TariffExamples';
import { TariffFormFields } from './TariffFormFields';
import { timeSlotRequest, TimeSlotModal, type TimeSlotFormValues } from './TimeSlotModal';

/** Checks the dialog's form and hands on its values; a failed check shows the fields' messages. */
function submitForm<T>(form: FormInstance<T>, onValid: (values: T) => void) {
  form.validateFields().then(onValid, () => undefined);
}

export default function TariffsPage() {
  const { token, tenantId } = useAuth();
  const [createForm] = Form.useForm<CreateTariffRequest>();
  const [editForm] = Form.useForm<UpdateTariffRequest>();
  const [slotForm] = Form.useForm<TimeSlotFormValues>();
  const [createOpen, setCreateOpen] = useState(false);
  const [editing, setEditing] = useState<Tariff>();
  const [slotTariff, setSlotTariff] = useState<Tariff>();
  const lists = [['tariffs', tenantId]];

  const { data: tariffs = [], isLoading } = useQuery({ queryKey: ['tariffs', tenantId], queryFn: () => listTariffs(token, tenantId) });

  const closeCreate = () => {
    setCreateOpen(false);
    createForm.resetFields();
  };
  const closeEdit = () => {
    setEditing(undefined);
    editForm.resetFields();
  };
  const closeSlots = () => {
    setSlotTariff(undefined);
    slotForm.resetFields();
  };

  const create = useRecordChange(
    (values: CreateTariffRequest) => createTariff(values, token, tenantId),
    lists,
    ['Тариф создан успешно', 'Ошибка при создании тарифа'],
    closeCreate,
  );
  const update = useRecordChange(
    ({ id, values }: { id: string; values: UpdateTariffRequest }) => updateTariff(id, values, token, tenantId),
    lists,
    ['Тариф обновлен', 'Ошибка при обновлении тарифа'],
    closeEdit,
  );
  const remove = useRecordChange((id: string) => deleteTariff(id, token, tenantId), lists, ['Тариф удален', 'Ошибка при удалении тарифа']);
  const addSlot = useRecordChange(
    ({ id, values }: { id: string; values: TimeSlotFormValues }) => createTimeSlot(id, timeSlotRequest(values), token, tenantId),
    [],
    ['Временной слот добавлен', 'Ошибка при добавлении слота'],
    closeSlots,
  );

  const startEdit = (tariff: Tariff) => {
    setEditing(tariff);
    const { name, price_per_minute, description, is_vip, is_active } = tariff;
    editForm.setFieldsValue({ name, price_per_minute, description, is_vip, is_active });
  };

  const columns: TableColumnsType<Tariff> = [
    {
      title: 'Название',
      key: 'name',
      render: (_, tariff) => (
        <Space>
          {tariff.is_vip && <CrownOutlined style={{ color: '#faad14' }} />}
          <Typography.Text strong>{tariff.name}</Typography.Text>
        </Space>
      ),
    },
    {
      title: 'Цена за минуту',
      dataIndex: 'price_per_minute',
      render: (price: number) => (
        <span>
          <DollarOutlined /> {price} ₸/мин
        </span>
      ),
    },
    { title: 'Описание', dataIndex: 'description' },
    {
      title: 'Тип',
      key: 'type',
      render: (_, tariff) => (
        <>
          {tariff.is_vip && <Tag color="gold">VIP</Tag>}
          {tariff.is_active ? <Tag color="green">Активен</Tag> : <Tag>Неактивен</Tag>}
        </>
      ),
    },
    {
      title: 'Действия',
      key: 'actions',
      render: (_, tariff) => (
        <Space>
          <Button type="link" icon={<EditOutlined />} onClick={() => startEdit(tariff)}>
            Изменить
          </Button>
          <Button type="link" icon={<ClockCircleOutlined />} onClick={() => setSlotTariff(tariff)}>
            Слоты
          </Button>
          <DeleteLink question="Удалить тариф?" yes="Да" no="Нет" onConfirm={() => remove.mutate(tariff.id)} />
        </Space>
      ),
    },
  ];

  return (
    <div>
      <PageHeading icon={<DollarOutlined />} title="Управление тарифами" subtitle="Настройка цен, временных слотов и пакетных предложений" />
      <TariffExamples />
      <Card
        title="Список тарифов"
        extra={
          <Button type="primary" icon={<PlusOutlined />} onClick={() => setCreateOpen(true)}>
            Создать тариф
          </Button>
        }
      >
        <Table rowKey="id" columns={columns} dataSource={tariffs} loading={isLoading} pagination={false} />
      </Card>

      <Modal
        title="Создать новый тариф"
        open={createOpen}
        okText="Создать"
        cancelText="Отмена"
        confirmLoading={create.isPending}
        onOk={() => submitForm(createForm, (values) => create.mutate(values))}
        onCancel={closeCreate}
        forceRender
      >
        <Form form={createForm} name="tariff-create" layout="vertical" initialValues={{ is_vip: false }} style={{ marginTop: 16 }}>
          <TariffFormFields withActive={false} />
        </Form>
      </Modal>
      <Modal
        title={`Редактировать тариф - ${editing?.name ?? ''}`}
        open={editing !== undefined}
        okText="Сохранить"
        cancelText="Отмена"
        confirmLoading={update.isPending}
        onOk={() => submitForm(editForm, (values) => editing && update.mutate({ id: editing.id, values }))}
        onCancel={closeEdit}
        forceRender
      >
        <Form form={editForm} name="tariff-edit" layout="vertical" style={{ marginTop: 16 }}>
          <TariffFormFields withActive />
        </Form>
      </Modal>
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
