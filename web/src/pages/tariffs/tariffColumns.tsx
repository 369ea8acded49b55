import { ClockCircleOutlined, CrownOutlined, DollarOutlined, EditOutlined } from '@ant-design/icons';
import { Button, Space, Tag, Typography, type TableColumnsType } from 'antd';
import { DeleteLink } from '../../components/DeleteLink';
import type { Tariff } from '../../services/tariff.service';

interface TariffRowActions {
  onEdit: (tariff: Tariff) => void;
  onSlots: (tariff: Tariff) => void;
  onDelete: (tariff: Tariff) => void;
}

/** The table's columns; a delete asks first. */
export function tariffColumns({ onEdit, onSlots, onDelete }: TariffRowActions): TableColumnsType<Tariff> {
  return [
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
          <Button type="link" icon={<EditOutlined />} onClick={() => onEdit(tariff)}>
            Изменить
          </Button>
          <Button type="link" icon={<ClockCircleOutlined />} onClick={() => onSlots(tariff)}>
            Слоты
          </Button>
          <DeleteLink question="Удалить тариф?" yes="Да" no="Нет" onConfirm={() => onDelete(tariff)} />
        </Space>
      ),
    },
  ];
}
