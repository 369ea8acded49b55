import { ConfigProvider } from 'antd';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import i18n from '../shared/i18n';
import { antdLocaleFor } from '../shared/i18n/antdLocale';
import { neonTheme } from '../shared/theme';

/** Theme and component-library texts for everything inside; follows the UI language as it changes. */
export function LocalizedConfigProvider({ children }: { children: ReactNode }) {
  // Subscribes to language changes, so that the library's texts switch at once.
  useTranslation();
  return (
    <ConfigProvider theme={neonTheme} locale={antdLocaleFor(i18n.language)}>
      {children}
    </ConfigProvider>
  );
}
