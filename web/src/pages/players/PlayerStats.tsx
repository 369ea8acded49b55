import { DollarOutlined, TeamOutlined, UserOutlined } from '@ant-design/icons';
import { Card, Col, Row, Statistic } from 'antd';
import type { ReactNode } from 'react';
import type { PlayerListResponse } from '../../services/players.service';
import { pageFigures } from './playerFormat';

interface Figure {
  title: string;
  value: number;
  color: string;
  icon?: ReactNode;
  money?: boolean;
}

export function PlayerStats({ reply }: { reply: PlayerListResponse | undefined }) {
  const figures = pageFigures(reply?.players ?? []);
  const cards: Figure[] = [
    { title: 'Total Players', value: reply?.total ?? 0, color: '#1890ff', icon: <TeamOutlined /> },
    { title: 'Active Now', value: figures.activeNow, color: '#52c41a', icon: <UserOutlined /> },
    { title: 'Total Balance', value: figures.totalBalance, color: '#faad14', icon: <DollarOutlined />, money: true },
    { title: 'Avg. Balance', value: figures.averageBalance, color: '#722ed1', money: true },
  ];
  return (
    <Row gutter={[16, 16]} style={{ marginBottom: 24 }}>
      {cards.map((card) => (
        <Col key={card.title} xs={24} sm={12} lg={6}>
          <Card>
            <Statistic
              title={card.title}
              value={card.value}
              prefix={card.icon}
              suffix={card.money ? '₸' : undefined}
              valueStyle={{ color: card.color }}
            />
          </Card>
        </Col>
      ))}
    </Row>
  );
}
