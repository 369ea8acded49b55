import { DownloadOutlined } from '@ant-design/icons';
import { Alert, Modal, Progress, Typography } from 'antd';
import type { UpdateInfo } from './useShellUpdates';

/** Announces a found update; the shell installs it without asking, so the dialog only informs. */
export function UpdateDialog({ open, update, onClose }: { open: boolean; update: UpdateInfo; onClose: () => void }) {
  return (
    <Modal
      open={open}
      onCancel={onClose}
      footer={null}
      width={400}
      title={
        <>
          <DownloadOutlined style={{ color: '#1890ff' }} /> Доступно обновление
        </>
      }
    >
      <div style={{ textAlign: 'center' }}>
        <Typography.Title level={4}>{`ZUNO Club v${update.version}`}</Typography.Title>
        <Typography.Paragraph type="secondary">
          Новая версия приложения будет установлена автоматически. После установки приложение перезапустится.
        </Typography.Paragraph>
        {update.downloading ? (
          <>
            <Progress percent={update.progress} status="active" strokeColor={{ '0%': '#00f5ff', '100%': '#7b2fff' }} />
            <Typography.Text type="secondary">Загрузка обновления...</Typography.Text>
          </>
        ) : (
          <Alert type="info" showIcon message="Обновление загружается в фоновом режиме" />
        )}
      </div>
    </Modal>
  );
}
