import { PlusOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { Button, Card, Empty, Form, Table, Typography } from 'antd';
import { useState } from 'react';
import { useAuth } from '../../hooks/useAuth';
import { pcGroupKeys, pcGroupQueries } from '../../services/pcgroups.queries';
import {
  createPCGroup,
  deletePCGroup,
  updatePCGroup,
  type PCGroupCreateInput,
  type PCGroupResponse,
} from '../../services/pcgroups.service';
import { validatedFields } from '../../shared/formValidation';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { groupBody, type GroupFormValues } from './groupBody';
import { groupColumns } from './groupColumns';
import { GroupFormModal } from './GroupFormModal';

export default function PCGroupsPage() {
  const { token, tenantId } = useAuth();
  const [form] = Form.useForm<GroupFormValues>();
  const [dialogOpen, setDialogOpen] = useState(false);
  const [editing, setEditing] = useState<PCGroupResponse | null>(null);

  const groups = useQuery({ ...pcGroupQueries.club(token, tenantId), enabled: Boolean(token && tenantId) });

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

  const report = (done: string, failed: string, onDone?: () => void) => ({
    done,
    failed,
    stale: [pcGroupKeys.club(tenantId)],
    onDone,
    globalToasts: true,
  });
  const create = useRecordChange(
    (body: PCGroupCreateInput) => createPCGroup(body, token, tenantId),
    report('PC Group created successfully', 'Failed to create PC Group', closeDialog),
  );
  const update = useRecordChange(
    ({ id, body }: { id: string; body: PCGroupCreateInput }) => updatePCGroup(id, body, token, tenantId),
    report('PC Group updated successfully', 'Failed to update PC Group', closeDialog),
  );
  const remove = useRecordChange(
    (id: string) => deletePCGroup(id, token, tenantId),
    report('PC Group deleted successfully', 'Failed to delete PC Group'),
  );

  const submit = async () => {
    const values = await validatedFields(form);
    if (!values) return;
    const body = groupBody(values);
    if (editing) update.mutate({ id: editing.id, body });
    else create.mutate(body);
  };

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
          columns={groupColumns(openDialog, (group) => remove.mutate(group.id))}
          dataSource={rows}
          loading={groups.isLoading}
          pagination={{ pageSize: 10 }}
          scroll={{ x: true }}
        />
      )}
      <GroupFormModal
        form={form}
        open={dialogOpen}
        editing={editing !== null}
        busy={create.isPending || update.isPending}
        onSubmit={() => void submit()}
        onCancel={closeDialog}
      />
    </Card>
  );
}
