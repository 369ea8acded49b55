import { DeleteOutlined, EditOutlined, PlusOutlined } from '@ant-design/icons';
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import {
  Button,
  Card,
  ColorPicker,
  Empty,
  Form,
  Input,
  InputNumber,
  Modal,
  Popconfirm,
  Space,
  Table,
  Typography,
  message,
  type TableColumnsType,
} from 'antd';
import { useState } from 'react';
import { useAuth } from '../../hooks/useAuth';
import {
  createPCGroup,
  deletePCGroup,
  listPCGroups,
  updatePCGroup,
  type PCGroupCreateInput,
  type PCGroupResponse,
} from '../../services/pcgroups.service';
import { groupBody, type GroupFormValues } from './groupBody';

export default function PCGroupsPage() {
  const { token, tenantId } = useAuth();
  const queryClient = useQueryClient();
  const [form] = Form.useForm<GroupFormValues>();
  const [dialogOpen, setDialogOpen] = useState(false);
  const [editing, setEditing] = useState<PCGroupResponse | null>(null);

  const groups = useQuery({
    queryKey: ['pcgroups', tenantId],
    queryFn: () => listPCGroups(token ?? undefined, tenantId ?? undefined),
    enabled: Boolean(token && tenantId),
  });
  const invalidate = () => queryClient.invalidateQueries({ queryKey: ['pcgroups', tenantId] });

  const closeDialog = () => {
    setDialogOpen(false);
    setEditing(null);
    form.resetFields();
  };
  const openDialog = (group: PCGroupResponse | null) => {
    setEditing(group);
    form.resetFields();
    if (group) {
      const { name, description, color, priority } = group;
      form.setFieldsValue({ name, description, color, priority });
    }
    setDialogOpen(true);
  };

  const saved = (text: string) => () => {
    void message.success(text);
    void invalidate();
    closeDialog();
  };

  const create = useMutation({
    mutationFn: (body: PCGroupCreateInput) => createPCGroup(body, token ?? undefined, tenantId ?? undefined),
    onSuccess: saved('PC Group created successfully'),
    onError: () => void message.error('Failed to create PC Group'),
  });
  const update = useMutation({
    mutationFn: ({ id, body }: { id: string; body: PCGroupCreateInput }) =>
      updatePCGroup(id, body, token ?? undefined, tenantId ?? undefined),
    onSuccess: saved('PC Group updated successfully'),
    onError: () => void message.error('Failed to update PC Group'),
  });
  const remove = useMutation({
    mutationFn: (id: string) => deletePCGroup(id, token ?? undefined, tenantId ?? undefined),
    onSuccess: () => {
      void message.success('PC Group deleted successfully');
      void invalidate();
    },
    onError: () => void message.error('Failed to delete PC Group'),
  });

  const submit = async () => {
    let values: GroupFormValues;
    try {
      values = await form.validateFields();
    } catch (error) {
      console.error('Validation failed:', error);
      return;
    }
    const body = groupBody(values);
    if (editing) update.mutate({ id: editing.id, body });
    else create.mutate(body);
  };

  const columns: TableColumnsType<PCGroupResponse> = [
    {
      title: 'Name',
      key: 'name',
      render: (_, group) => (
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
      ),
    },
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
    {
      title: 'Actions',
      key: 'actions',
      width: 120,
      render: (_, group) => (
        <Space>
          <Button type="link" icon={<EditOutlined />} aria-label="edit" onClick={() => openDialog(group)} />
          <Popconfirm
            title="Delete this PC group?"
            description="This action cannot be undone."
            okText="Yes"
            cancelText="No"
            onConfirm={() => remove.mutate(group.id)}
          >
            <Button type="link" danger icon={<DeleteOutlined />} aria-label="delete" />
          </Popconfirm>
        </Space>
      ),
    },
  ];

  const rows = groups.data ?? [];
  return (
    <Card
      title={
        <Typography.Title level={4} style={{ margin: 0 }}>
          PC Groups
        </Typography.Title>
      }
      extra={
        <Button type="primary" icon={<PlusOutlined />} onClick={() => openDialog(null)}>
          Add Group
        </Button>
      }
    >
      {rows.length === 0 && !groups.isLoading ? (
        <Empty description="No PC groups created" />
      ) : (
        <Table
          rowKey="id"
          columns={columns}
          dataSource={rows}
          loading={groups.isLoading}
          pagination={{ pageSize: 10 }}
          scroll={{ x: true }}
        />
      )}
      <Modal
        title={editing ? 'Edit PC Group' : 'Create PC Group'}
        open={dialogOpen}
        onOk={() => void submit()}
        onCancel={closeDialog}
        okText="OK"
        cancelText="Cancel"
        confirmLoading={create.isPending || update.isPending}
        forceRender
      >
        <Form form={form} name="pc-group" layout="vertical" style={{ marginTop: 16 }}>
          <Form.Item name="name" label="Name" rules={[{ required: true, message: 'Please enter group name' }]}>
            <Input placeholder="VIP Zone, Standard, Economy..." />
          </Form.Item>
          <Form.Item name="description" label="Description">
            <Input.TextArea rows={3} placeholder="Description of this group..." />
          </Form.Item>
          <Form.Item name="color" label="Color">
            <ColorPicker format="hex" showText />
          </Form.Item>
          <Form.Item name="priority" label="Priority" tooltip="Higher priority groups are shown first">
            <InputNumber min={0} style={{ width: '100%' }} />
          </Form.Item>
        </Form>
      </Modal>
    </Card>
  );
}
