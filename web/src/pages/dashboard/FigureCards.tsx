import { CalendarOutlined, PlayCircleOutlined } from '@ant-design/icons';
import { Card, Col, Row, Statistic } from 'antd';
import { memo, type ReactNode } from 'react';
import { sameFigures, type StationFigures } from './stationFigures';

interface Figure {
  title: ReactNode;
  value: number;
  color: string;
  suffix?: string;
}

const whileAbove = (value: number, color: string) => (value > 0 ? color : '#999');

interface FigureCardsProps {
  figures: StationFigures;
  activeSessions: number;
  revenueToday: number;
}

const sameCards = (before: FigureCardsProps, after: FigureCardsProps) =>
  before.activeSessions === after.activeSessions &&
  before.revenueToday === after.revenueToday &&
  sameFigures(before.figures, after.figures);

/** Drawn again only when a figure changes, not on every fetch of the floor. */
export const FigureCards = memo(function FigureCards({ figures, activeSessions, revenueToday }: FigureCardsProps) {
  const cards: Figure[] = [
    { title: 'Свободно', value: figures.free, suffix: `/ ${figures.total}`, color: '#52c41a' },
    { title: 'Занято', value: figures.busy, color: '#1890ff' },
    {
      title: (
        <>
          <PlayCircleOutlined /> Активных сессий
        </>
      ),
      value: activeSessions,
      color: '#722ed1',
    },
    { title: 'Выручка сегодня', value: revenueToday, suffix: '₸', color: '#faad14' },
    { title: 'Офлайн', value: figures.offline, color: whileAbove(figures.offline, '#ff4d4f') },
    {
      title: (
        <>
          <CalendarOutlined /> Брони
        </>
      ),
      value: figures.reservations,
      color: whileAbove(figures.reservations, '#faad14'),
    },
  ];
  return (
    <Row gutter={[12, 12]} style={{ marginBottom: 12 }}>
      {cards.map((card, index) => (
        <Col key={index} xs={12} sm={6} lg={4}>
          <Card size="small" style={{ borderRadius: 8 }}>
            <Statistic
              title={card.title}
              value={card.value}
              suffix={card.suffix}
              valueStyle={{ color: card.color, fontSize: 24 }}
            />
          </Card>
        </Col>
      ))}
    </Row>
  );
}, sameCards);
