import { ReloadOutlined, SearchOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { Button, Card, Empty, Input, Row, Space, Table, Typography } from 'antd';
import dayjs from 'dayjs';
import duration from 'dayjs/plugin/duration';
import relativeTime from 'dayjs/plugin/relativeTime';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuth } from '../../hooks/useAuth';
import { SESSIONS_PAGE_SIZE, sessionQueries } from '../../services/sessions.queries';
import { sessionColumns } from './sessionColumns';
import { activeFigures, searchSessions } from './sessionFigures';
import { SessionFilters, type StatusFilter } from './SessionFilters';
import { SessionStats } from './SessionStats';
import { useStopSession } from './useStopSession';

// This page shows Russian times from the moment it is first loaded, whatever the UI language.
dayjs.extend(relativeTime);
dayjs.extend(duration);
dayjs.locale('ru');

const POLL_MS = 15_000;

export default function SessionsPage() {
  // Subscribed only so that a language change redraws the page; its texts are fixed.
  useTranslation();
  const { token, tenantId } = useAuth();
  const [page, setPage] = useState(1);
  const [statusFilter, setStatusFilter] = useState<StatusFilter>('active');
  const [search, setSearch] = useState('');
  const { confirmStop, stopping, holder } = useStopSession();

  const sessions = useQuery({
    ...sessionQueries.page(token, tenantId, statusFilter, page),
    staleTime: Infinity,
    refetchInterval: POLL_MS,
  });

  const loaded = sessions.data?.sessions ?? [];
  const rows = searchSessions(loaded, search);

  return (
    <div style={{ padding: 16, background: '#0a0a0f', minHeight: '100vh' }}>
      {holder}
      <Row justify="space-between" align="middle" style={{ marginBottom: 16 }}>
        <Typography.Title level={4} style={{ margin: 0 }}>
          Сессии
        </Typography.Title>
        <Space>
          <Input
            placeholder="Поиск..."
            prefix={<SearchOutlined />}
            allowClear
            style={{ width: 180 }}
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
          <Button
            icon={<ReloadOutlined spin={sessions.isFetching} />}
            aria-label="reload"
            onClick={() => void sessions.refetch()}
          />
        </Space>
      </Row>

      <SessionStats figures={activeFigures(loaded)} />

      <SessionFilters
        value={statusFilter}
        onChange={(value) => {
          setStatusFilter(value);
          setPage(1);
        }}
      />

      <Card style={{ borderRadius: 8 }} styles={{ body: { padding: 0 } }}>
        {rows.length === 0 && !sessions.isLoading ? (
          <div style={{ padding: 40 }}>
            <Empty description={statusFilter === 'active' ? 'Нет активных сессий' : 'Сессии не найдены'} />
          </div>
        ) : (
          <Table
            rowKey="id"
            size="middle"
            columns={sessionColumns(confirmStop, stopping)}
            dataSource={rows}
            loading={sessions.isLoading}
            rowClassName={(session) => (session.status === 'active' ? 'active-session-row' : '')}
            pagination={{
              current: page,
              pageSize: SESSIONS_PAGE_SIZE,
              total: sessions.data?.total ?? 0,
              size: 'small',
              showSizeChanger: false,
              showTotal: (total) => `Всего: ${total}`,
              onChange: setPage,
            }}
          />
        )}
      </Card>
    </div>
  );
}
