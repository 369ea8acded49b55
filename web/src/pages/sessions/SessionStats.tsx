import { ClockCircleOutlined, DollarOutlined } from '@ant-design/icons';
import { Badge, Card, Col, Row, Statistic } from 'antd';
import type { ReactNode } from 'react';
import type { ActiveFigures } from './sessionFigures';

/** The small rounded card of the page's figures and its filter bar. */
export const smallCard = { size: 'small' as const, style: { borderRadius: 8 } };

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
      <Card {...smallCard}>
        <Statistic title={title} value={value} prefix={prefix} suffix={suffix} valueStyle={{ color, fontSize: 24 }} />
      </Card>
    </Col>
  );
}

/** Count, time and cost so far of the active sessions among the loaded rows. */
export function SessionStats({ figures }: { figures: ActiveFigures }) {
  return (
    <Row gutter={12} style={{ marginBottom: 16 }}>
      <Figure title="Активных" value={figures.count} prefix={<Badge status="processing" />} color="#52c41a" />
      <Figure
        title="Общее время"
        value={figures.minutes}
        suffix="мин"
        prefix={<ClockCircleOutlined />}
        color="#faad14"
      />
      <Figure title="К оплате" value={figures.cost} suffix="₸" prefix={<DollarOutlined />} color="#722ed1" />
    </Row>
  );
}
