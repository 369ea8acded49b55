import { PlusOutlined } from '@ant-design/icons';
import { Badge, Button, Card, Form, Input, InputNumber, Space, Switch, Table, Tag, Typography } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import { actionColumn } from '../../components/actionColumn';
import { barKeys } from '../../services/bar.queries';
import {
  createCategory,
  deleteCategory,
  updateCategory,
  type BarCategory,
  type CreateCategoryRequest,
} from '../../services/bar.service';
import { useAuth } from '../../shared/auth';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { RecordDialog } from './RecordDialog';
import { RowActions } from './RowActions';
import { useRecordEditor } from './useRecordEditor';

interface CategoriesTabProps {
  categories: BarCategory[];
  loading: boolean;
}

export function CategoriesTab({ categories, loading }: CategoriesTabProps) {
  const { token, tenantId } = useAuth();
  const key = barKeys.categories(tenantId);
  const editor = useRecordEditor<BarCategory, CreateCategoryRequest>({
    create: (values) => createCategory(values, token, tenantId),
    update: (id, values) => updateCategory(id, values, token, tenantId),
    stale: key,
    texts: {
      created: 'Категория создана',
      createFailed: 'Ошибка при создании категории',
      updated: 'Категория обновлена',
      updateFailed: 'Ошибка при обновлении категории',
    },
  });
  const remove = useRecordChange((id: string) => deleteCategory(id, token, tenantId), {
    done: 'Категория удалена',
    failed: 'Ошибка при удалении категории',
    stale: [key],
    globalToasts: true,
  });

  const columns: ColumnsType<BarCategory> = [
    {
      title: 'Название',
      key: 'name',
      render: (_, category) => (
        <Space>
          {category.icon && <span>{category.icon}</span>}
          <Typography.Text strong>{category.name}</Typography.Text>
        </Space>
      ),
    },
    {
      title: 'Товаров',
      key: 'items_count',
      render: (_, category) => <Badge count={category.items_count} showZero color="blue" />,
    },
    { title: 'Порядок', dataIndex: 'sort_order', key: 'sort_order' },
    {
      title: 'Статус',
      key: 'is_active',
      render: (_, category) => (category.is_active ? <Tag color="green">Активна</Tag> : <Tag>Неактивна</Tag>),
    },
    actionColumn({
      title: 'Действия',
      render: (_, category) => (
        <RowActions
          onEdit={() => editor.openEdit(category)}
          confirmDelete="Удалить категорию?"
          onDelete={() => remove.mutate(category.id)}
        />
      ),
    }),
  ];

  return (
    <Card
      title="Категории"
      extra={
        <Button type="primary" icon={<PlusOutlined />} onClick={editor.openCreate}>
          Добавить категорию
        </Button>
      }
    >
      <Table
        rowKey="id"
        columns={columns}
        dataSource={categories}
        loading={loading}
        pagination={false}
        scroll={{ x: true }}
      />
      <RecordDialog
        editor={editor}
        formName="bar-category"
        titles={{ create: 'Новая категория', edit: 'Редактировать категорию' }}
      >
        <Form.Item name="name" label="Название" rules={[{ required: true, message: 'Введите название' }]}>
          <Input placeholder="Например: Напитки, Снеки" />
        </Form.Item>
        <Form.Item name="description" label="Описание">
          <Input.TextArea rows={2} />
        </Form.Item>
        <Form.Item name="icon" label="Иконка (emoji)">
          <Input placeholder="🥤" maxLength={4} />
        </Form.Item>
        <Form.Item name="sort_order" label="Порядок" initialValue={0}>
          <InputNumber min={0} style={{ width: '100%' }} />
        </Form.Item>
        {editor.editing && (
          <Form.Item name="is_active" label="Активна" valuePropName="checked">
            <Switch />
          </Form.Item>
        )}
      </RecordDialog>
    </Card>
  );
}
