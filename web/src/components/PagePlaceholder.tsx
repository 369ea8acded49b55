import { Typography } from 'antd';
import { useTranslation } from 'react-i18next';

interface PagePlaceholderProps {
  titleKey: string;
  defaultTitle?: string;
}

/** Stands in the content area for a page whose screens are not built yet. */
export function PagePlaceholder({ titleKey, defaultTitle }: PagePlaceholderProps) {
  const { t } = useTranslation();
  return (
    <Typography.Title level={3} style={{ margin: 0 }}>
      {defaultTitle === undefined ? t(titleKey) : t(titleKey, defaultTitle)}
    </Typography.Title>
  );
}
