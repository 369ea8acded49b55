import { CloseOutlined, PlusOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { App, Button, Card, Empty, Space, Table, Typography, type TableColumnsType } from 'antd';
import { actionColumn } from '../../components/actionColumn';
import { DeleteLink } from '../../components/DeleteLink';
import { useAuth } from '../../hooks/useAuth';
import { shortId } from '../../shared/format';
import { useFormDialog } from '../../shared/hooks/useFormDialog';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { membershipKeys, membershipQueries } from '../../services/memberships.queries';
import {
  cancelMembership,
  createMembership,
  deleteMembership,
  type MembershipResponse,
} from '../../services/memberships.service';
import { CreateMembershipModal } from './CreateMembershipModal';
import { formatDay, membershipInput, minutesText, type MembershipFormValues } from './membershipInput';
import { getStatusBadge } from './membershipStatus';

export default function MembershipsPage() {
  const { token, tenantId } = useAuth();
  const { modal } = App.useApp();
  const dialog = useFormDialog<MembershipFormValues>();
  const { data: memberships = [], isLoading } = useQuery({
    ...membershipQueries.club(token, tenantId),
    enabled: Boolean(token && tenantId),
  });

  const stale = [membershipKeys.club(tenantId)];
  const create = useRecordChange(
    (values: MembershipFormValues) => createMembership(membershipInput(values), token, tenantId),
    { done: 'Membership created successfully', failed: 'Failed to create membership', stale, onDone: dialog.close },
  );
  const cancel = useRecordChange((membershipId: string) => cancelMembership(membershipId, token, tenantId), {
    done: 'Membership cancelled',
    failed: 'Failed to cancel membership',
    stale,
  });
  const remove = useRecordChange((membershipId: string) => deleteMembership(membershipId, token, tenantId), {
    done: 'Membership deleted',
    failed: 'Failed to delete membership',
    stale,
  });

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
    {
      title: 'User ID',
      dataIndex: 'user_id',
      render: (userId: unknown) => <Typography.Text code>{shortId(userId)}</Typography.Text>,
    },
    { title: 'Tariff', dataIndex: 'tariff_name' },
    { title: 'Purchased', dataIndex: 'purchased_at', render: formatDay },
    { title: 'Expires', dataIndex: 'expires_at', render: formatDay },
    { title: 'Minutes', key: 'minutes', render: (_, row) => minutesText(row) },
    { title: 'Status', dataIndex: 'status', render: getStatusBadge },
    actionColumn({
      title: 'Actions',
      width: 150,
      render: (_, row) => (
        <Space>
          {row.status === 'active' && (
            <Button type="link" size="small" danger icon={<CloseOutlined />} onClick={() => confirmCancel(row)}>
              Cancel
            </Button>
          )}
          <DeleteLink
            question="Delete this membership?"
            yes="Yes"
            no="No"
            small
            onConfirm={() => remove.mutate(row.id)}
          />
        </Space>
      ),
    }),
  ];

  const openCreate = () => {
    dialog.form.resetFields();
    dialog.show();
  };

  return (
    <Card
      title={
        <Typography.Title level={4} style={{ margin: 0 }}>
          Memberships
        </Typography.Title>
      }
      extra={
        <Button type="primary" icon={<PlusOutlined />} onClick={openCreate}>
          New Membership
        </Button>
      }
    >
      {memberships.length === 0 && !isLoading ? (
        <Empty image={Empty.PRESENTED_IMAGE_SIMPLE} description="No memberships" />
      ) : (
        <Table
          rowKey="id"
          columns={columns}
          dataSource={memberships}
          loading={isLoading}
          pagination={{ pageSize: 10 }}
          scroll={{ x: true }}
        />
      )}
      <CreateMembershipModal
        open={dialog.open}
        form={dialog.form}
        saving={create.isPending}
        onSubmit={(values) => create.mutate(values)}
        onClose={dialog.close}
      />
    </Card>
  );
}
