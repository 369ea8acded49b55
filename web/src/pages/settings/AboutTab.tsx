import { CheckCircleOutlined, DownloadOutlined, ReloadOutlined } from '@ant-design/icons';
import { Alert, Button, Card, Progress, Typography } from 'antd';
import type { ReactNode } from 'react';
import { version as APP_VERSION } from '../../../package.json';
import type { ShellPlatform } from '../../shared/bridge/core';
import type { UpdateInfo } from './useShellUpdates';

const PRODUCT_NAME = 'ZUNO Club';

const PLATFORM_NAMES: Record<ShellPlatform, string> = {
  linux: 'Linux (Desktop)',
  windows: 'Windows (Desktop)',
};

const LINKS: [label: string, href: string][] = [
  ['Официальный сайт', 'https://zuno.club'],
  ['Документация', 'https://docs.zuno.club'],
  ['Поддержка в Telegram', 'https://t.me/zuno_club_support'],
];

function InfoRow({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div style={{ display: 'flex', justifyContent: 'space-between', padding: '4px 0' }}>
      <Typography.Text type="secondary">{label}</Typography.Text>
      {children}
    </div>
  );
}

interface AboutTabProps {
  desktop: boolean;
  /** The shell's platform; none in a plain browser. */
  platform?: ShellPlatform;
  update: UpdateInfo;
  onCheck: () => void;
}

/** The program's version, platform, update state and links. */
export function AboutTab({ desktop, platform, update, onCheck }: AboutTabProps) {
  return (
    <div style={{ padding: 24 }}>
      <div style={{ textAlign: 'center', marginBottom: 32 }}>
        <div
          style={{
            width: 80,
            height: 80,
            margin: '0 auto 16px',
            borderRadius: 16,
            background: 'linear-gradient(135deg, #00f5ff 0%, #7b2fff 100%)',
            boxShadow: '0 8px 32px rgba(0, 245, 255, 0.3)',
            display: 'flex',
            alignItems: 'center',
            justifyContent: 'center',
            color: '#fff',
            fontSize: 36,
            fontWeight: 700,
          }}
        >
          {PRODUCT_NAME[0]}
        </div>
        <Typography.Title level={3}>{PRODUCT_NAME}</Typography.Title>
        <Typography.Text type="secondary" style={{ fontSize: 16 }}>
          Система управления компьютерным клубом
        </Typography.Text>
      </div>

      <Card size="small" style={{ marginBottom: 16 }}>
        <InfoRow label="Версия приложения">
          <Typography.Text strong style={{ color: '#00f5ff' }}>{`v${APP_VERSION}`}</Typography.Text>
        </InfoRow>
        <InfoRow label="Платформа">
          <Typography.Text>{platform === undefined ? 'Web Browser' : PLATFORM_NAMES[platform]}</Typography.Text>
        </InfoRow>
        <InfoRow label="Разработчик">
          <Typography.Text>ZUNO Team</Typography.Text>
        </InfoRow>
      </Card>

      <Card
        size="small"
        style={{ marginBottom: 16 }}
        title={
          <>
            <DownloadOutlined /> Обновления
          </>
        }
      >
        {update.available ? (
          <Alert
            type="info"
            showIcon
            icon={<DownloadOutlined />}
            message={`Доступна новая версия: v${update.version}`}
            description="Обновление будет установлено автоматически"
          />
        ) : (
          <div style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'center' }}>
            {/* Not beside a failure: whether this is the latest version is then unknown. */}
            <span>
              {update.error === undefined && (
                <>
                  <CheckCircleOutlined style={{ color: '#52c41a' }} /> У вас установлена последняя версия
                </>
              )}
            </span>
            <Button
              icon={<ReloadOutlined spin={update.checking} />}
              loading={update.checking}
              disabled={!desktop}
              onClick={onCheck}
            >
              {update.checking ? 'Проверка обновлений...' : 'Проверить обновления'}
            </Button>
          </div>
        )}
        {update.downloading && (
          <div style={{ marginTop: 16 }}>
            <Typography.Text type="secondary">Загрузка обновления...</Typography.Text>
            <Progress percent={update.progress} status="active" />
          </div>
        )}
        {update.error !== undefined && <Alert type="error" showIcon message={update.error} style={{ marginTop: 8 }} />}
        {!desktop && (
          <Alert
            type="info"
            showIcon
            message="Автообновления доступны только в десктоп-версии"
            style={{ marginTop: 8 }}
          />
        )}
      </Card>

      <Card size="small" title="Ссылки">
        {LINKS.map(([label, href]) => (
          <div key={label}>
            <Typography.Link href={href} target="_blank" rel="noopener noreferrer">
              {label}
            </Typography.Link>
          </div>
        ))}
      </Card>
    </div>
  );
}
