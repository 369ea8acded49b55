import { AlertOutlined, WarningOutlined } from '@ant-design/icons';
import { Alert, Button, Space } from 'antd';
import { memo } from 'react';
import { useNavigate } from 'react-router-dom';
import { sameFigures, tooManyOffline, type StationFigures } from './stationFigures';

interface DashboardAlertsProps {
  figures: StationFigures;
}

/** Drawn again only when a figure changes, not on every fetch of the floor. */
export const DashboardAlerts = memo(
  function DashboardAlerts({ figures }: DashboardAlertsProps) {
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
  },
  (before: DashboardAlertsProps, after: DashboardAlertsProps) => sameFigures(before.figures, after.figures),
);
