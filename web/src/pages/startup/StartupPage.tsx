import { LoadingOutlined, ReloadOutlined } from '@ant-design/icons';
import { Button, Progress, Typography } from 'antd';
import { FullScreenBackdrop } from '../../components/visual/FullScreenBackdrop';
import { GlassCard } from '../../components/visual/GlassCard';
import { LogoTile } from '../../components/visual/LogoTile';
import { isDesktopShell } from '../../shared/bridge/core';
import { allServicesRunning } from './clubServices';
import { ServiceList } from './ServiceList';
import { StartServicesButton } from './StartServicesButton';
import { StatusRow, runningIcon, stoppedIcon } from './StatusRow';
import { useStartupCheck } from './useStartupCheck';

// The page's texts are fixed Russian in every UI language.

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

export default function StartupPage() {
  const { checking, services, apiReady, error, progress, checkServices, startServices } = useStartupCheck();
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

          <ServiceList services={services} />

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
              {isDesktopShell && !allServicesRunning(services) && (
                <StartServicesButton onClick={() => void startServices()} />
              )}
              <Button
                icon={<ReloadOutlined />}
                style={{
                  flex: 1,
                  height: 44,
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
