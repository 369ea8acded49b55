import { DeleteOutlined, EditOutlined } from '@ant-design/icons';
import { Button, Popconfirm, Space, type TableColumnsType } from 'antd';
import { actionColumn } from '../../components/actionColumn';
import type { PCGroupResponse } from '../../services/pcgroups.service';

function GroupName({ group }: { group: PCGroupResponse }) {
  return (
    <Space>
      {group.color && (
        <span
          data-testid="group-swatch"
          style={{
            display: 'inline-block',
            width: 20,
            height: 20,
            borderRadius: 4,
            border: '1px solid #d9d9d9',
            background: group.color,
          }}
        />
      )}
      <strong>{group.name}</strong>
    </Space>
  );
}

/** The table's columns; a delete asks first. */
export function groupColumns(
  onEdit: (group: PCGroupResponse) => void,
  onDelete: (group: PCGroupResponse) => void,
): TableColumnsType<PCGroupResponse> {
  return [
    { title: 'Name', key: 'name', render: (_, group) => <GroupName group={group} /> },
    {
      title: 'Description',
      dataIndex: 'description',
      key: 'description',
      render: (description: string | null) => description || '-',
    },
    {
      title: 'Priority',
      dataIndex: 'priority',
      key: 'priority',
      width: 100,
      sorter: (a, b) => a.priority - b.priority,
      sortDirections: ['descend', 'ascend'],
    },
    actionColumn({
      title: 'Actions',
      width: 120,
      render: (_, group) => (
        <Space>
          <Button type="link" icon={<EditOutlined />} aria-label="edit" onClick={() => onEdit(group)} />
          <Popconfirm
            title="Delete this PC group?"
            description="This action cannot be undone."
            okText="Yes"
            cancelText="No"
            onConfirm={() => onDelete(group)}
          >
            <Button type="link" danger icon={<DeleteOutlined />} aria-label="delete" />
          </Popconfirm>
        </Space>
      ),
    }),
  ];
}
