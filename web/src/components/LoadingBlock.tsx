import { Spin, Typography } from 'antd';
import { useTranslation } from 'react-i18next';

/** A large spinner with "Loading..." beneath it, centred in a block of the given height. */
export function LoadingBlock({ minHeight }: { minHeight: string }) {
  const { t } = useTranslation();
  return (
    <div
      style={{
        minHeight,
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        justifyContent: 'center',
        gap: 16,
      }}
    >
      <Spin size="large" />
      <Typography.Text type="secondary">{t('app.loading')}</Typography.Text>
    </div>
  );
}
