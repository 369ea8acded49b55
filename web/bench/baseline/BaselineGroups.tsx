import { Card, Table, type TableColumnsType } from 'antd';
import { useEffect, useState } from 'react';
import { listPCGroups, type PCGroupResponse } from '../../src/services/pcgroups.service';
import { storedSession } from './session';

// The PC groups page's columns, each cell plain text.
const columns: TableColumnsType<PCGroupResponse> = [
  { title: 'Name', key: 'name', render: (_, group) => group.name },
  { title: 'Description', key: 'description', render: (_, group) => group.description || '-' },
  { title: 'Priority', key: 'priority', width: 100, render: (_, group) => group.priority },
  { title: 'Actions', key: 'actions', width: 120, render: () => '' },
];

/** The group list at its lightest: one plain table of the same columns and pages in a card. */
export function BaselineGroups() {
  const [groups, setGroups] = useState<PCGroupResponse[]>([]);

  useEffect(() => {
    const { token, tenantId } = storedSession();
    listPCGroups(token, tenantId).then(setGroups, () => undefined);
  }, []);

  return (
    <Card>
      <Table<PCGroupResponse>
        rowKey="id"
        columns={columns}
        dataSource={groups}
        pagination={{ pageSize: 10 }}
        scroll={{ x: true }}
      />
    </Card>
  );
}
