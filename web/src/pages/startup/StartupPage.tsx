import {
  CheckCircleOutlined,
  CloseCircleOutlined,
  LoadingOutlined,
  PlayCircleOutlined,
  ReloadOutlined,
} from '@ant-design/icons';
import { Button, List, Progress, Typography } from 'antd';
import { FullScreenBackdrop } from '../../components/visual/FullScreenBackdrop';
import { GlassCard } from '../../components/visual/GlassCard';
import { LogoTile } from '../../components/visual/LogoTile';
import { isDesktopShell } from '../../shared/bridge/core';
import { StatusRow } from './StatusRow';
import { useStartupCheck } from './useStartupCheck';

// The page's texts are fixed Russian in every UI language.

const runningIcon = <CheckCircleOutlined style={{ color: '#52c41a' }} />;
const stoppedIcon = <CloseCircleOutlined style={{ color: '#ff4d4f' }} />;
const checkingIcon = <LoadingOutlined style={{ color: '#00f5ff' }} />;

function progressText(progress: number): string {
  if (progress < 30) return 'Инициализация...';
  if (progress < 60) return 'Проверка сервисов...';
  if (progress < 100) return 'Проверка API...';
  return 'Готово!';
}

function statusLine(checking: boolean, error: string | null): string {
  if (checking) return 'Проверка сервисов...';
  return error !== null ? 'Ошибка подключения' : 'Готово к работе';
}

function apiRowState(apiReady: boolean, checking: boolean) {
  if (apiReady) return { icon: runningIcon, tag: { text: 'Готов', color: 'success' } } as const;
  if (checking) return { icon: checkingIcon, tag: { text: 'Проверка...', color: 'processing' } } as const;
  return { icon: stoppedIcon, tag: { text: 'Недоступен', color: 'error' } } as const;
}

const buttonSize = { flex: 1, height: 44 } as const;

export default function StartupPage() {
  const { checking, services, apiReady, error, progress, checkServices, startServices } = useStartupCheck();
  // An empty list counts as not all running: the shell may simply not have answered.
  const allRunning = services.length > 0 && services.every((service) => service.running);
  const apiRow = apiRowState(apiReady, checking);

  return (
    <FullScreenBackdrop>
      <GlassCard opacity={0.9} style={{ width: 480 }}>
        <div style={{ display: 'flex', flexDirection: 'column', gap: 24 }}>
          <div style={{ textAlign: 'center' }}>
            <LogoTile />
            <Typography.Title
              level={3}
              style={{ color: '#e8e8f0', textShadow: '0 0 10px rgba(0, 245, 255, 0.3)', marginTop: 0, marginBottom: 8 }}
            >
              ZUNO Club
            </Typography.Title>
            <Typography.Text style={{ color: '#a0a0b8' }}>{statusLine(checking, error)}</Typography.Text>
          </div>

          {checking && (
            <div>
              <Progress
                percent={progress}
                showInfo={false}
                strokeColor={{ '0%': '#00f5ff', '100%': '#8a2be2' }}
                trailColor="rgba(255,255,255,0.1)"
              />
              <div style={{ display: 'flex', justifyContent: 'center', alignItems: 'center', gap: 8, marginTop: 8 }}>
                <LoadingOutlined style={{ fontSize: 16, color: '#00f5ff' }} />
                <Typography.Text style={{ color: '#a0a0b8' }}>{progressText(progress)}</Typography.Text>
              </div>
            </div>
          )}

          {services.length > 0 && (
            <List
              size="small"
              split={false}
              dataSource={services}
              rowKey="name"
              renderItem={(service, index) => (
                <List.Item style={{ padding: 0, marginTop: index === 0 ? 0 : 8 }}>
                  <div style={{ width: '100%' }}>
                    <StatusRow
                      icon={service.running ? runningIcon : stoppedIcon}
                      label={service.display_name}
                      tag={
                        service.running ? { text: 'Запущен', color: 'success' } : { text: 'Остановлен', color: 'error' }
                      }
                    />
                  </div>
                </List.Item>
              )}
            />
          )}

          <StatusRow icon={apiRow.icon} label="API Сервер" tag={apiRow.tag} />

          {error !== null && !checking && (
            <div
              role="alert"
              style={{
                background: 'rgba(255, 77, 79, 0.1)',
                border: '1px solid rgba(255, 77, 79, 0.3)',
                borderRadius: 8,
                padding: 16,
                color: '#ff7875',
              }}
            >
              {error}
            </div>
          )}

          {!checking && !apiReady && (
            <div style={{ display: 'flex', gap: 12 }}>
              {isDesktopShell && !allRunning && (
                <Button
                  type="primary"
                  icon={<PlayCircleOutlined />}
                  style={{
                    ...buttonSize,
                    background: 'linear-gradient(135deg, #52c41a 0%, #389e0d 100%)',
                    border: 'none',
                  }}
                  onClick={() => void startServices()}
                >
                  Запустить сервисы
                </Button>
              )}
              <Button
                icon={<ReloadOutlined />}
                style={{
                  ...buttonSize,
                  background: 'rgba(0, 245, 255, 0.1)',
                  borderColor: 'rgba(0, 245, 255, 0.3)',
                  color: '#00f5ff',
                }}
                onClick={() => void checkServices()}
              >
                Повторить проверку
              </Button>
            </div>
          )}
        </div>
      </GlassCard>
    </FullScreenBackdrop>
  );
}
