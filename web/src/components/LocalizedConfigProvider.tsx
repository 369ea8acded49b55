import { ConfigProvider } from 'antd';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { antdLocaleFor } from '../shared/i18n/antdLocale';
import { neonTheme } from '../shared/theme';

/** Theme and component-library texts for everything inside; follows the UI language as it changes. */
export function LocalizedConfigProvider({ children }: { children: ReactNode }) {
  const { i18n } = useTranslation();
  return (
    <ConfigProvider theme={neonTheme} locale={antdLocaleFor(i18n.language)}>
      {children}
    </ConfigProvider>
  );
}
