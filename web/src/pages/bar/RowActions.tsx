import { DeleteOutlined, EditOutlined } from '@ant-design/icons';
import { Button, Popconfirm, Space } from 'antd';

interface RowActionsProps {
  onEdit: () => void;
  /** The question asked before the row is deleted. */
  confirmDelete: string;
  onDelete: () => void;
}

export function RowActions({ onEdit, confirmDelete, onDelete }: RowActionsProps) {
  return (
    <Space>
      <Button type="link" icon={<EditOutlined />} onClick={onEdit} />
      <Popconfirm title={confirmDelete} okText="Да" cancelText="Нет" onConfirm={onDelete}>
        <Button type="link" danger icon={<DeleteOutlined />} />
      </Popconfirm>
    </Space>
  );
}
