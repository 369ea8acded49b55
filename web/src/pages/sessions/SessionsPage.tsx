import {
  ClockCircleOutlined,
  DollarOutlined,
  ExclamationCircleOutlined,
  ReloadOutlined,
  SearchOutlined,
  StopOutlined,
  UserOutlined,
} from '@ant-design/icons';
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import {
  Badge,
  Button,
  Card,
  Col,
  Empty,
  Input,
  Modal,
  Row,
  Segmented,
  Space,
  Statistic,
  Table,
  Tag,
  Tooltip,
  Typography,
  message,
  type TableColumnsType,
} from 'antd';
import dayjs from 'dayjs';
import duration from 'dayjs/plugin/duration';
import relativeTime from 'dayjs/plugin/relativeTime';
import { useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuth } from '../../hooks/useAuth';
import { listSessions, stopSession, type SessionResponse } from '../../services/sessions.service';
import { activeFigures, elapsedText, moneyText, searchSessions } from './sessionFigures';

// This page shows Russian times from the moment it is first loaded, whatever the UI language.
dayjs.extend(relativeTime);
dayjs.extend(duration);
dayjs.locale('ru');

const PAGE_SIZE = 20;
const POLL_MS = 15_000;

type StatusFilter = 'active' | 'paused' | 'stopped' | 'all';

const FILTERS: { label: string; value: StatusFilter }[] = [
  { label: 'Активные', value: 'active' },
  { label: 'На паузе', value: 'paused' },
  { label: 'Завершённые', value: 'stopped' },
  { label: 'Все', value: 'all' },
];

const playerName = (session: SessionResponse) => session.username || 'Гость';

function StatusCell({ status }: { status: string }) {
  if (status === 'active') return <Badge status="processing" text={<span style={{ color: '#52c41a' }}>Активна</span>} />;
  if (status === 'paused') return <Badge status="warning" text="Пауза" />;
  return <Badge status="default" text="Завершена" />;
}

const figureCard = { size: 'small' as const, style: { borderRadius: 8 } };

interface FigureProps {
  title: string;
  value: number;
  prefix: ReactNode;
  suffix?: string;
  color: string;
}

function Figure({ title, value, prefix, suffix, color }: FigureProps) {
  return (
    <Col span={8}>
      <Card {...figureCard}>
        <Statistic title={title} value={value} prefix={prefix} suffix={suffix} valueStyle={{ color, fontSize: 24 }} />
      </Card>
    </Col>
  );
}

export default function SessionsPage() {
  // Subscribed only so that a language change redraws the page; its texts are fixed.
  useTranslation();
  const { token, tenantId } = useAuth();
  const queryClient = useQueryClient();
  const [page, setPage] = useState(1);
  const [statusFilter, setStatusFilter] = useState<StatusFilter>('active');
  const [search, setSearch] = useState('');
  // The hook form, so that the confirmation follows the console's theme.
  const [modal, modalHolder] = Modal.useModal();

  const sessions = useQuery({
    queryKey: ['sessions', tenantId, statusFilter, page],
    queryFn: () =>
      listSessions(
        token ?? undefined,
        { status_filter: statusFilter === 'all' ? undefined : statusFilter, page, page_size: PAGE_SIZE },
        tenantId ?? undefined,
      ),
    staleTime: Infinity,
    refetchInterval: POLL_MS,
  });

  const stop = useMutation({
    mutationFn: (sessionId: string) => stopSession(sessionId, {}, token ?? undefined, tenantId ?? undefined),
    onSuccess: () => {
      void message.success('Сессия завершена');
      void queryClient.invalidateQueries({ queryKey: ['sessions'] });
    },
    onError: () => void message.error('Ошибка при завершении сессии'),
  });

  const confirmStop = (session: SessionResponse) =>
    modal.confirm({
      title: 'Завершить сессию?',
      icon: <ExclamationCircleOutlined />,
      content: (
        <div>
          <p>
            Игрок: <strong>{playerName(session)}</strong>
          </p>
          <p>
            Станция: <strong>{session.station_name || session.station_id}</strong>
          </p>
          <p>Будет выполнен расчёт и блокировка станции.</p>
        </div>
      ),
      okText: 'Завершить',
      okButtonProps: { danger: true },
      cancelText: 'Отмена',
      onOk: () => stop.mutate(session.id),
    });

  const loaded = sessions.data?.sessions ?? [];
  const figures = activeFigures(loaded);
  const rows = searchSessions(loaded, search);

  const columns: TableColumnsType<SessionResponse> = [
    {
      title: 'Игрок',
      key: 'player',
      width: 180,
      render: (_, session) => (
        <Space>
          <UserOutlined style={{ color: '#1890ff' }} />
          <strong>{playerName(session)}</strong>
        </Space>
      ),
    },
    {
      title: 'Станция',
      key: 'station',
      width: 120,
      render: (_, session) => <Tag color="blue">{session.station_name || 'N/A'}</Tag>,
    },
    {
      title: 'Статус',
      key: 'status',
      width: 100,
      render: (_, session) => <StatusCell status={session.status} />,
    },
    {
      title: 'Время',
      key: 'time',
      width: 150,
      render: (_, session) => (
        <div>
          <Space>
            <ClockCircleOutlined style={{ color: '#faad14' }} />
            <strong>{elapsedText(session)}</strong>
          </Space>
          <div>
            <Typography.Text type="secondary" style={{ fontSize: 11 }}>
              с {dayjs(session.started_at).format('HH:mm')}
            </Typography.Text>
          </div>
        </div>
      ),
    },
    {
      title: 'Сумма',
      key: 'cost',
      width: 100,
      render: (_, session) => <strong style={{ color: '#722ed1' }}>{moneyText(session.cost)}</strong>,
    },
    {
      key: 'actions',
      width: 100,
      render: (_, session) =>
        session.status === 'active' && (
          <Tooltip title="Завершить">
            <Button
              type="primary"
              danger
              size="small"
              icon={<StopOutlined />}
              aria-label="Завершить"
              loading={stop.isPending}
              onClick={() => confirmStop(session)}
            />
          </Tooltip>
        ),
    },
  ];

  return (
    <div style={{ padding: 16, background: '#0a0a0f', minHeight: '100vh' }}>
      {modalHolder}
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

      <Row gutter={12} style={{ marginBottom: 16 }}>
        <Figure title="Активных" value={figures.count} prefix={<Badge status="processing" />} color="#52c41a" />
        <Figure title="Общее время" value={figures.minutes} suffix="мин" prefix={<ClockCircleOutlined />} color="#faad14" />
        <Figure title="К оплате" value={figures.cost} suffix="₸" prefix={<DollarOutlined />} color="#722ed1" />
      </Row>

      <Card {...figureCard} style={{ ...figureCard.style, marginBottom: 16 }}>
        <Segmented<StatusFilter>
          options={FILTERS}
          value={statusFilter}
          onChange={(value) => {
            setStatusFilter(value);
            setPage(1);
          }}
        />
      </Card>

      <Card style={{ borderRadius: 8 }} styles={{ body: { padding: 0 } }}>
        {rows.length === 0 && !sessions.isLoading ? (
          <div style={{ padding: 40 }}>
            <Empty description={statusFilter === 'active' ? 'Нет активных сессий' : 'Сессии не найдены'} />
          </div>
        ) : (
          <Table
            rowKey="id"
            size="middle"
            columns={columns}
            dataSource={rows}
            loading={sessions.isLoading}
            rowClassName={(session) => (session.status === 'active' ? 'active-session-row' : '')}
            pagination={{
              current: page,
              pageSize: PAGE_SIZE,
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
