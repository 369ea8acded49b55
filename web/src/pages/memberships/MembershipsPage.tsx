import { CloseOutlined, PlusOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { App, Button, Card, Empty, Form, Space, Table, Typography, type TableColumnsType } from 'antd';
import { useState } from 'react';
import { DeleteLink } from '../../components/DeleteLink';
import { useAuth } from '../../hooks/useAuth';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import {
  cancelMembership,
  createMembership,
  deleteMembership,
  listMemberships,
  type MembershipResponse,
} from '../../services/memberships.service';
import { CreateMembershipModal } from './CreateMembershipModal';
import { formatDay, membershipInput, minutesText, type MembershipFormValues } from './membershipInput';
import { getStatusBadge } from './membershipStatus';

const membershipsKey = (tenantId: string | undefined) => ['memberships', tenantId];

export default function MembershipsPage() {
  const { token, tenantId } = useAuth();
  const { modal } = App.useApp();
  const [form] = Form.useForm<MembershipFormValues>();
  const [createOpen, setCreateOpen] = useState(false);
  const { data: memberships = [], isLoading } = useQuery({
    queryKey: membershipsKey(tenantId),
    queryFn: () => listMemberships(token, {}, tenantId),
    enabled: Boolean(token && tenantId),
  });

  const lists = [membershipsKey(tenantId)];
  const closeCreate = () => {
    setCreateOpen(false);
    form.resetFields();
  };

  const create = useRecordChange(
    (values: MembershipFormValues) => createMembership(membershipInput(values), token, tenantId),
    lists,
    ['Membership created successfully', 'Failed to create membership'],
    closeCreate,
  );
  const cancel = useRecordChange(
    (membershipId: string) => cancelMembership(membershipId, token, tenantId),
    lists,
    ['Membership cancelled', 'Failed to cancel membership'],
  );
  const remove = useRecordChange(
    (membershipId: string) => deleteMembership(membershipId, token, tenantId),
    lists,
    ['Membership deleted', 'Failed to delete membership'],
  );

  const confirmCancel = (row: MembershipResponse) =>
    modal.confirm({
      title: 'Cancel membership?',
      content: `Are you sure you want to cancel membership for ${row.tariff_name}? This action cannot be undone.`,
      okText: 'Cancel Membership',
      okType: 'danger',
      cancelText: 'Go Back',
      onOk: () => cancel.mutate(row.id),
    });

  const columns: TableColumnsType<MembershipResponse> = [
    { title: 'User ID', dataIndex: 'user_id', render: (userId: string) => <Typography.Text code>{userId.slice(0, 8)}</Typography.Text> },
    { title: 'Tariff', dataIndex: 'tariff_name' },
    { title: 'Purchased', dataIndex: 'purchased_at', render: formatDay },
    { title: 'Expires', dataIndex: 'expires_at', render: formatDay },
    { title: 'Minutes', key: 'minutes', render: (_, row) => minutesText(row) },
    { title: 'Status', dataIndex: 'status', render: getStatusBadge },
    {
      title: 'Actions',
      key: 'actions',
      width: 150,
      render: (_, row) => (
        <Space>
          {row.status === 'active' && (
            <Button type="link" size="small" danger icon={<CloseOutlined />} onClick={() => confirmCancel(row)}>
              Cancel
            </Button>
          )}
          <DeleteLink question="Delete this membership?" yes="Yes" no="No" small onConfirm={() => remove.mutate(row.id)} />
        </Space>
      ),
    },
  ];

  const openCreate = () => {
    form.resetFields();
    setCreateOpen(true);
  };

  return (
    <Card
      title={<Typography.Title level={4} style={{ margin: 0 }}>Memberships</Typography.Title>}
      extra={
        <Button type="primary" icon={<PlusOutlined />} onClick={openCreate}>
          New Membership
        </Button>
      }
    >
      {memberships.length === 0 && !isLoading ? (
        <Empty image={Empty.PRESENTED_IMAGE_SIMPLE} description="No memberships" />
      ) : (
        <Table rowKey="id" columns={columns} dataSource={memberships} loading={isLoading} pagination={{ pageSize: 10 }} scroll={{ x: true }} />
      )}
      <CreateMembershipModal open={createOpen} form={form} saving={create.isPending} onSubmit={(values) => create.mutate(values)} onClose={closeCreate} />
    </Card>
  );
}
