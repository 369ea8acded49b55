import {
  ClockCircleOutlined,
  DesktopOutlined,
  DollarOutlined,
  LineChartOutlined,
  RiseOutlined,
  UserOutlined,
} from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { Card, Col, DatePicker, Row, Segmented, Space, Statistic, Typography } from 'antd';
import dayjs from 'dayjs';
import { useState, type ReactNode } from 'react';
import { playerQueries } from '../../services/players.queries';
import { ANALYTICS_SESSIONS, sessionQueries } from '../../services/sessions.queries';
import { useAuth } from '../../shared/auth';
import {
  isRangeChosen,
  periodSpan,
  popularHours,
  sessionFigures,
  sessionsStartedIn,
  topPlayers,
  type DateRange,
  type Period,
} from './analyticsFigures';
import { PopularHours } from './PopularHours';
import { TopPlayersCard } from './TopPlayersCard';

const PERIODS = [
  { label: 'Сегодня', value: 'today' },
  { label: 'Неделя', value: 'week' },
  { label: 'Месяц', value: 'month' },
];

interface Figure {
  title: string;
  value: number;
  suffix?: string;
  icon?: ReactNode;
  color?: string;
}

function FigureRow({ figures }: { figures: Figure[] }) {
  return (
    <Row gutter={16} style={{ marginBottom: 24 }}>
      {figures.map((figure) => (
        <Col key={figure.title} xs={12} sm={6}>
          <Card>
            <Statistic
              title={figure.title}
              value={figure.value}
              suffix={figure.suffix}
              prefix={figure.icon}
              valueStyle={figure.color ? { color: figure.color } : undefined}
            />
          </Card>
        </Col>
      ))}
    </Row>
  );
}

export default function AnalyticsPage() {
  const { token, tenantId } = useAuth();
  const [period, setPeriod] = useState<Period>('today');
  const [range, setRange] = useState<DateRange>(null);

  const stats = useQuery(sessionQueries.dashboardStats(token, tenantId));
  const sessions = useQuery(sessionQueries.analytics(token, tenantId));
  const players = useQuery(playerQueries.analytics(token, tenantId));

  const today = stats.data?.sessions;
  const floor = stats.data?.stations;
  // No request takes a period, so the period narrows the loaded sessions by their start.
  const inPeriod = sessionsStartedIn(sessions.data?.sessions, periodSpan(period, range, dayjs()));
  const completed = sessionFigures(inPeriod);

  return (
    <div style={{ padding: 16, background: '#0a0a0f', minHeight: '100vh' }}>
      {/* Too narrow for the title and the period controls side by side, the controls go below it. */}
      <div
        style={{
          display: 'flex',
          flexWrap: 'wrap',
          gap: 16,
          justifyContent: 'space-between',
          alignItems: 'center',
          marginBottom: 24,
        }}
      >
        <Typography.Title level={3} style={{ margin: 0 }}>
          <LineChartOutlined /> Аналитика и отчёты
        </Typography.Title>
        <Space>
          {/* While a range is chosen the switch marks nothing; choosing a period then gives up the range. */}
          <Segmented
            options={PERIODS}
            value={isRangeChosen(range) ? '' : period}
            onChange={(value) => {
              setPeriod(value as Period);
              setRange(null);
            }}
          />
          <DatePicker.RangePicker format="DD.MM.YYYY" value={range} onChange={setRange} />
        </Space>
      </div>
      <FigureRow
        figures={[
          {
            title: 'Выручка сегодня',
            value: today?.revenue_today ?? 0,
            suffix: '₸',
            icon: <DollarOutlined />,
            color: '#52c41a',
          },
          {
            title: 'Сессий сегодня',
            value: today?.total_sessions_today ?? 0,
            icon: <ClockCircleOutlined />,
            color: '#1890ff',
          },
          { title: 'Активных сейчас', value: today?.active_sessions ?? 0, icon: <DesktopOutlined />, color: '#722ed1' },
          { title: 'Всего игроков', value: today?.total_users ?? 0, icon: <UserOutlined />, color: '#faad14' },
        ]}
      />
      <Typography.Text type="secondary" style={{ display: 'block', marginBottom: 8 }}>
        Показатели за период — по последним {ANALYTICS_SESSIONS} сессиям
      </Typography.Text>
      <FigureRow
        figures={[
          {
            title: 'Общая выручка',
            value: completed.totalRevenue,
            suffix: '₸',
            icon: <RiseOutlined style={{ color: '#13c2c2' }} />,
          },
          { title: 'Завершённых сессий', value: completed.completedSessions, icon: <ClockCircleOutlined /> },
          { title: 'Сред. время сессии', value: completed.avgSessionMinutes, suffix: 'мин' },
          { title: 'Сред. чек', value: completed.avgSessionCost, suffix: '₸' },
        ]}
      />
      <Row gutter={16}>
        <Col xs={24} lg={12}>
          <TopPlayersCard players={topPlayers(players.data?.players)} />
        </Col>
        <Col xs={24} lg={12}>
          <PopularHours bands={popularHours(inPeriod)} />
        </Col>
      </Row>
      <Card
        title={
          <>
            <DesktopOutlined /> Статистика станций
          </>
        }
        style={{ marginTop: 16 }}
      >
        <Row>
          <Col span={8}>
            <Statistic title="Всего станций" value={floor?.total_stations ?? 0} />
          </Col>
          <Col span={8}>
            <Statistic title="Онлайн" value={floor?.online_stations ?? 0} valueStyle={{ color: '#52c41a' }} />
          </Col>
          <Col span={8}>
            <Statistic title="Офлайн" value={floor?.offline_stations ?? 0} valueStyle={{ color: '#ff4d4f' }} />
          </Col>
        </Row>
      </Card>
    </div>
  );
}
