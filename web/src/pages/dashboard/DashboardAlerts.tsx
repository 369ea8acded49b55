import { AlertOutlined, WarningOutlined } from '@ant-design/icons';
import { Alert, Button, Space } from 'antd';
import { useNavigate } from 'react-router-dom';
import { tooManyOffline, type StationFigures } from './stationFigures';

export function DashboardAlerts({ figures }: { figures: StationFigures }) {
  const navigate = useNavigate();
  const offlineAlert = tooManyOffline(figures);
  if (figures.pending === 0 && !offlineAlert) return null;
  return (
    <Space direction="vertical" size={12} style={{ width: '100%', marginBottom: 12 }}>
      {figures.pending > 0 && (
        <Alert
          type="warning"
          showIcon
          icon={<AlertOutlined />}
          style={{ borderRadius: 8 }}
          message={`${figures.pending} новых станций ожидают одобрения`}
          action={
            <Button size="small" onClick={() => navigate('/stations')}>
              Проверить
            </Button>
          }
        />
      )}
      {offlineAlert && (
        <Alert
          type="error"
          showIcon
          closable
          icon={<WarningOutlined />}
          style={{ borderRadius: 8 }}
          message={`${figures.offline} станций офлайн`}
        />
      )}
    </Space>
  );
}
