import {
  DesktopOutlined,
  MessageOutlined,
  PlayCircleOutlined,
  PoweroffOutlined,
  ReloadOutlined,
} from '@ant-design/icons';
import { App, Badge, Button, Card, Descriptions, Drawer, Space, Tag, Typography } from 'antd';
import { memo } from 'react';
import { useNavigate } from 'react-router-dom';
import type { Station } from '../../services/station.service';
import { formatRelative } from '../../shared/format';
import { getStationColor, getStatusText } from '../../shared/stationStatus';
import { useStationCommands } from './useStationCommands';

interface StationDrawerProps {
  station: Station | null;
  open: boolean;
  onClose: () => void;
  onMessage: (station: Station) => void;
}

/** Quick actions and facts for the station whose tile was clicked, as it was at the click. */
export const StationDrawer = memo(function StationDrawer({ station, open, onClose, onMessage }: StationDrawerProps) {
  const { modal } = App.useApp();
  const navigate = useNavigate();
  const { restart, shutdown } = useStationCommands();

  const title = station && (
    <Space>
      <DesktopOutlined />
      {station.name}
      <Badge status={station.status === 'online' ? 'success' : 'default'} />
    </Space>
  );

  const confirmRestart = (target: Station) =>
    modal.confirm({
      title: 'Перезагрузить станцию?',
      content: `Вы уверены, что хотите перезагрузить ${target.name}?`,
      okText: 'Перезагрузить',
      cancelText: 'Отмена',
      onOk: () => restart.mutate(target.id),
    });

  const confirmShutdown = (target: Station) =>
    modal.confirm({
      title: 'Выключить станцию?',
      content: `Вы уверены, что хотите выключить ${target.name}?`,
      okText: 'Выключить',
      okButtonProps: { danger: true },
      cancelText: 'Отмена',
      onOk: () => shutdown.mutate(target.id),
    });

  return (
    <Drawer placement="right" width={320} title={title} open={open} onClose={onClose}>
      {station && (
        <Space direction="vertical" style={{ width: '100%' }}>
          <Card size="small" style={{ textAlign: 'center' }}>
            <DesktopOutlined style={{ fontSize: 48, color: getStationColor(station.status) }} />
            <div>
              <Tag color={getStationColor(station.status)}>{getStatusText(station.status)}</Tag>
            </div>
          </Card>
          <Card size="small" title="Действия">
            <Space direction="vertical" style={{ width: '100%' }}>
              {station.status === 'online' && (
                <Button
                  block
                  type="primary"
                  icon={<PlayCircleOutlined />}
                  onClick={() => navigate(`/sessions/new?station=${encodeURIComponent(station.id)}`)}
                >
                  Начать сессию
                </Button>
              )}
              <Button block icon={<MessageOutlined />} onClick={() => onMessage(station)}>
                Отправить сообщение
              </Button>
              <Button
                block
                icon={<ReloadOutlined />}
                loading={restart.isPending}
                onClick={() => confirmRestart(station)}
              >
                Перезагрузить
              </Button>
              <Button
                block
                danger
                icon={<PoweroffOutlined />}
                loading={shutdown.isPending}
                onClick={() => confirmShutdown(station)}
              >
                Выключить
              </Button>
            </Space>
          </Card>
          <Card size="small" title="Информация">
            <Descriptions column={1} size="small">
              <Descriptions.Item label="MAC">
                {station.host ? <Typography.Text copyable>{station.host}</Typography.Text> : '—'}
              </Descriptions.Item>
              <Descriptions.Item label="Хост">{station.hostname || '—'}</Descriptions.Item>
              <Descriptions.Item label="Версия">{station.client_version || '—'}</Descriptions.Item>
              <Descriptions.Item label="Последний раз">
                {formatRelative(station.last_seen_at, 'Никогда')}
              </Descriptions.Item>
              {station.current_game && <Descriptions.Item label="Игра">{station.current_game}</Descriptions.Item>}
            </Descriptions>
          </Card>
        </Space>
      )}
    </Drawer>
  );
});
