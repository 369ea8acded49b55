import { useQuery } from '@tanstack/react-query';
import { Button, Card, Empty, Form, Input, InputNumber, Select, Space, Table } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import { useState } from 'react';
import { cashKeys, cashQueries } from '../../services/cash.queries';
import { createCashOperation, type CashOperationResponse } from '../../services/cash.service';
import { stationQueries } from '../../services/station.queries';
import { useAuth } from '../../shared/auth';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { cashOperationBody, type CashFormValues } from './cashOperationBody';

const operationOptions = [
  { label: 'Sale', value: 'sale' },
  { label: 'Refund', value: 'refund' },
];

const currencyOptions = [
  { label: 'KZT', value: 'KZT' },
  { label: 'RUB', value: 'RUB' },
  { label: 'USD', value: 'USD' },
];

const INITIAL_VALUES = { type: 'sale', currency: 'KZT' };

// The record's own values, unchanged: the amount text as the server wrote it, the type as stored.
const columns: ColumnsType<CashOperationResponse> = [
  { title: 'ID', dataIndex: 'id', key: 'id', className: 'cell-one-line' },
  { title: 'Type', dataIndex: 'type', key: 'type' },
  { title: 'Amount', dataIndex: 'amount', key: 'amount' },
  { title: 'Currency', dataIndex: 'currency', key: 'currency' },
  { title: 'Station', dataIndex: 'station_id', key: 'station_id' },
  { title: 'Operator', dataIndex: 'operator_id', key: 'operator_id' },
  { title: 'Created', dataIndex: 'created_at', key: 'created_at', className: 'cell-one-line' },
];

export default function CashPage() {
  const { initialized, isAuthenticated, token, tenantId, username } = useAuth();
  const isReady = initialized && isAuthenticated && Boolean(tenantId);
  const [typeFilter, setTypeFilter] = useState<string | undefined>(undefined);
  const [form] = Form.useForm<CashFormValues>();

  const stations = useQuery({ ...stationQueries.cashPicker(token, tenantId), enabled: isReady });
  const operations = useQuery({ ...cashQueries.list(token, tenantId, typeFilter), enabled: isReady });

  const create = useRecordChange(
    (values: CashFormValues) => {
      if (!tenantId) return Promise.reject(new Error('tenant missing'));
      return createCashOperation(cashOperationBody(values, username), token, tenantId);
    },
    {
      done: 'Operation created',
      failed: 'Failed to create operation',
      stale: [cashKeys.list(tenantId, typeFilter)],
      onDone: () => form.resetFields(),
      globalToasts: true,
    },
  );

  const stationOptions = (stations.data ?? []).map((station) => ({
    label: `${station.name} (${station.host})`,
    value: station.id,
  }));
  const rows = operations.data ?? [];

  return (
    <Space direction="vertical" size="large" style={{ width: '100%' }}>
      <Card title="New cash operation">
        <Form
          form={form}
          name="cash-operation"
          layout="inline"
          initialValues={INITIAL_VALUES}
          onFinish={(values) => create.mutate(values)}
        >
          <Form.Item name="type" label="Type" rules={[{ required: true, message: 'Select type' }]}>
            <Select style={{ width: 160 }} options={operationOptions} />
          </Form.Item>
          <Form.Item name="amount" label="Amount" rules={[{ required: true, message: 'Enter amount' }]}>
            <InputNumber min={0.01} step={0.01} style={{ width: 140 }} />
          </Form.Item>
          <Form.Item name="currency" label="Currency">
            <Select style={{ width: 120 }} options={currencyOptions} />
          </Form.Item>
          <Form.Item name="station_id" label="Station">
            <Select style={{ width: 260 }} allowClear loading={stations.isLoading} options={stationOptions} />
          </Form.Item>
          <Form.Item name="note" label="Note">
            <Input style={{ width: 240 }} placeholder="Optional" />
          </Form.Item>
          <Form.Item>
            <Button type="primary" htmlType="submit" loading={create.isPending} disabled={!tenantId}>
              Create
            </Button>
          </Form.Item>
        </Form>
      </Card>
      <Card
        title="Operations"
        extra={
          <Select
            allowClear
            style={{ width: 200 }}
            placeholder="Filter by type"
            options={operationOptions}
            value={typeFilter}
            onChange={(value?: string) => setTypeFilter(value)}
          />
        }
      >
        {rows.length === 0 && !operations.isLoading ? (
          <Empty image={Empty.PRESENTED_IMAGE_SIMPLE} description="No cash operations yet" />
        ) : (
          <Table
            rowKey="id"
            columns={columns}
            dataSource={rows}
            loading={operations.isLoading}
            scroll={{ x: true }}
            pagination={{ pageSize: 20 }}
          />
        )}
      </Card>
    </Space>
  );
}
