import { ApiOutlined } from '@ant-design/icons';
import { Badge, Tooltip } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { websocketService } from '../../services/websocket.service';

const POLL_MS = 2000;

/** The header's dot: green while the push channel is open, red otherwise, checked every two seconds. */
export function PushChannelStatus() {
  const { t } = useTranslation();
  const [connected, setConnected] = useState(() => websocketService.isConnected());

  useEffect(() => {
    const timer = setInterval(() => setConnected(websocketService.isConnected()), POLL_MS);
    return () => clearInterval(timer);
  }, []);

  return (
    <Tooltip title={t(connected ? 'websocket.status.connected' : 'websocket.status.disconnected')}>
      <Badge dot status={connected ? 'success' : 'error'} styles={{ root: { lineHeight: 1 } }}>
        <ApiOutlined style={{ fontSize: 18, color: connected ? '#52c41a' : '#ff4d4f' }} />
      </Badge>
    </Tooltip>
  );
}
