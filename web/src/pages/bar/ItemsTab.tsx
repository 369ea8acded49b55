import { PlusOutlined } from '@ant-design/icons';
import { Button, Card, Form, Input, InputNumber, Select, Switch, Table, Tag, Typography } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import { actionColumn } from '../../components/actionColumn';
import { barKeys } from '../../services/bar.queries';
import {
  createItem,
  deleteItem,
  updateItem,
  type BarCategory,
  type BarItem,
  type CreateItemRequest,
} from '../../services/bar.service';
import { useAuth } from '../../shared/auth';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { formatMoney } from '../../shared/format';
import { RecordDialog } from './RecordDialog';
import { RowActions } from './RowActions';
import { useRecordEditor } from './useRecordEditor';

const THUMBNAIL = { width: 40, height: 40, borderRadius: 4 };

function ItemPhoto({ url }: { url?: string }) {
  if (url) return <img src={url} alt="item" style={{ ...THUMBNAIL, objectFit: 'cover' }} />;
  return (
    <div
      style={{
        ...THUMBNAIL,
        background: '#f0f0f0',
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        color: '#999',
        fontSize: 12,
      }}
    >
      —
    </div>
  );
}

interface ItemsTabProps {
  items: BarItem[];
  categories: BarCategory[];
  loading: boolean;
}

export function ItemsTab({ items, categories, loading }: ItemsTabProps) {
  const { token, tenantId } = useAuth();
  const key = barKeys.items(tenantId);
  const editor = useRecordEditor<BarItem, CreateItemRequest>({
    create: (values) => createItem(values, token, tenantId),
    update: (id, values) => updateItem(id, values, token, tenantId),
    stale: key,
    texts: {
      created: 'Товар создан',
      createFailed: 'Ошибка при создании товара',
      updated: 'Товар обновлен',
      updateFailed: 'Ошибка при обновлении товара',
    },
  });
  const remove = useRecordChange((id: string) => deleteItem(id, token, tenantId), {
    done: 'Товар удален',
    failed: 'Ошибка при удалении товара',
    stale: [key],
    globalToasts: true,
  });

  const categoryName = (id: string) => categories.find((category) => category.id === id)?.name ?? '-';
  // An item of an inactive category keeps its id in the select until another category is chosen.
  const categoryOptions = categories
    .filter((category) => category.is_active)
    .map((category) => ({ value: category.id, label: `${category.icon ?? ''} ${category.name}` }));

  const columns: ColumnsType<BarItem> = [
    { title: 'Фото', key: 'image_url', width: 60, render: (_, item) => <ItemPhoto url={item.image_url} /> },
    { title: 'Название', key: 'name', render: (_, item) => <Typography.Text strong>{item.name}</Typography.Text> },
    { title: 'Категория', key: 'category_id', render: (_, item) => categoryName(item.category_id) },
    { title: 'Цена', key: 'price', className: 'cell-one-line', render: (_, item) => formatMoney(item.price) },
    { title: 'Наличие', key: 'stock_quantity', render: (_, item) => item.stock_quantity ?? '∞' },
    {
      title: 'Статус',
      key: 'is_available',
      render: (_, item) => (item.is_available ? <Tag color="green">Доступен</Tag> : <Tag color="red">Недоступен</Tag>),
    },
    actionColumn({
      title: 'Действия',
      render: (_, item) => (
        <RowActions
          onEdit={() => editor.openEdit(item)}
          confirmDelete="Удалить товар?"
          onDelete={() => remove.mutate(item.id)}
        />
      ),
    }),
  ];

  return (
    <Card
      title="Товары"
      extra={
        <Button type="primary" icon={<PlusOutlined />} onClick={editor.openCreate}>
          Добавить товар
        </Button>
      }
    >
      <Table
        rowKey="id"
        columns={columns}
        dataSource={items}
        loading={loading}
        pagination={{ pageSize: 10 }}
        scroll={{ x: true }}
      />
      <RecordDialog editor={editor} formName="bar-item" titles={{ create: 'Новый товар', edit: 'Редактировать товар' }}>
        <Form.Item name="category_id" label="Категория" rules={[{ required: true, message: 'Выберите категорию' }]}>
          <Select placeholder="Выберите категорию" options={categoryOptions} />
        </Form.Item>
        <Form.Item name="name" label="Название" rules={[{ required: true, message: 'Введите название' }]}>
          <Input placeholder="Coca-Cola 0.5л" />
        </Form.Item>
        <Form.Item name="description" label="Описание">
          <Input.TextArea rows={2} />
        </Form.Item>
        <Form.Item name="price" label="Цена (₸)" rules={[{ required: true, message: 'Введите цену' }]}>
          <InputNumber min={0} style={{ width: '100%' }} addonAfter="₸" />
        </Form.Item>
        <Form.Item name="stock_quantity" label="Количество на складе">
          <InputNumber min={0} style={{ width: '100%' }} placeholder="Пусто = неограничено" />
        </Form.Item>
        <Form.Item name="image_url" label="URL картинки">
          <Input placeholder="https://..." />
        </Form.Item>
        <Form.Item name="sort_order" label="Порядок" initialValue={0}>
          <InputNumber min={0} style={{ width: '100%' }} />
        </Form.Item>
        {editor.editing && (
          <Form.Item name="is_available" label="Доступен" valuePropName="checked">
            <Switch />
          </Form.Item>
        )}
      </RecordDialog>
    </Card>
  );
}
