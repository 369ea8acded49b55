import { ClockCircleOutlined } from '@ant-design/icons';
import { Card } from 'antd';
import type { HourBand } from './analyticsFigures';

/** The bars are scaled to the busiest band; with no sessions at all every bar stays empty. */
export function PopularHours({ bands }: { bands: HourBand[] }) {
  const busiest = Math.max(0, ...bands.map((band) => band.sessions));
  return (
    <Card
      title={
        <>
          <ClockCircleOutlined /> Популярные часы
        </>
      }
    >
      <div style={{ padding: 16 }}>
        {bands.map(({ hour, sessions }) => (
          <div key={hour} data-testid="hour-row" style={{ display: 'flex', alignItems: 'center', marginBottom: 8 }}>
            <span style={{ width: 60 }}>{hour}</span>
            <div style={{ flex: 1, height: 20, background: '#f0f0f0', borderRadius: 4, overflow: 'hidden' }}>
              <div
                data-testid="hour-bar"
                style={{
                  width: `${busiest === 0 ? 0 : (sessions / busiest) * 100}%`,
                  height: '100%',
                  background: 'linear-gradient(90deg, #1890ff, #722ed1)',
                  borderRadius: 4,
                }}
              />
            </div>
            <span style={{ width: 40, textAlign: 'right' }}>{sessions}</span>
          </div>
        ))}
      </div>
    </Card>
  );
}
