import { DesktopOutlined } from '@ant-design/icons';
import { Badge, Card, Col, Row, Statistic, Typography } from 'antd';
import type { ReactNode } from 'react';
import type { StationResponse } from '../../services/station.service';
import { countByStatus } from './stationFormat';

interface Figure {
  title: string;
  value: number;
  prefix: ReactNode;
  color?: string;
}

/** Counts of the loaded list, which the status filter has already narrowed. */
export function StationStats({ stations }: { stations: StationResponse[] }) {
  const pending = countByStatus(stations, 'pending');
  const figures: Figure[] = [
    { title: 'Total Stations', value: stations.length, prefix: <DesktopOutlined /> },
    { title: 'Online', value: countByStatus(stations, 'online'), prefix: <Badge status="success" />, color: '#52c41a' },
    {
      title: 'Offline',
      value: countByStatus(stations, 'offline'),
      prefix: <Badge status="default" />,
      color: '#8c8c8c',
    },
    {
      title: 'Pending',
      value: pending,
      prefix: <Badge status="warning" />,
      color: pending > 0 ? '#faad14' : undefined,
    },
  ];
  return (
    <Row gutter={16} style={{ marginBottom: 24 }}>
      {figures.map(({ title, value, prefix, color }) => (
        <Col key={title} xs={12} md={6}>
          <Card size="small" className="glass-effect" style={{ borderRadius: 12 }}>
            <Statistic
              title={<Typography.Text type="secondary">{title}</Typography.Text>}
              value={value}
              prefix={prefix}
              valueStyle={color ? { color } : undefined}
            />
          </Card>
        </Col>
      ))}
    </Row>
  );
}
