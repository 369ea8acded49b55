import { ClockCircleOutlined } from '@ant-design/icons';
import { Card } from 'antd';

// No request gives sessions per hour yet, so the card shows this fixed sample against a fixed scale.
const HOURS: [hour: string, sessions: number][] = [
  ['10:00', 5],
  ['12:00', 8],
  ['14:00', 12],
  ['16:00', 18],
  ['18:00', 25],
  ['20:00', 30],
  ['22:00', 22],
  ['00:00', 15],
];
const SCALE = 30;

export function PopularHours() {
  return (
    <Card
      title={
        <>
          <ClockCircleOutlined /> Популярные часы
        </>
      }
    >
      <div style={{ padding: 16 }}>
        {HOURS.map(([hour, sessions]) => (
          <div key={hour} data-testid="hour-row" style={{ display: 'flex', alignItems: 'center', marginBottom: 8 }}>
            <span style={{ width: 60 }}>{hour}</span>
            <div style={{ flex: 1, height: 20, background: '#f0f0f0', borderRadius: 4, overflow: 'hidden' }}>
              <div
                style={{
                  width: `${(sessions / SCALE) * 100}%`,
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
