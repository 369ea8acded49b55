import { Alert, Descriptions } from 'antd';
import { useEffect, useState } from 'react';
import { PagePlaceholder } from '../../components/PagePlaceholder';
import { isDesktopShell } from '../../shared/bridge/core';
import { listenShellEvent } from '../../shared/bridge/event';

export default function SettingsPage() {
  const [availableVersion, setAvailableVersion] = useState<string>();

  useEffect(() => {
    if (!isDesktopShell) return;
    const subscription = listenShellEvent<string>('update-available', ({ payload }) =>
      setAvailableVersion(payload),
    );
    return () => {
      void subscription.then((unlisten) => unlisten()).catch(() => undefined);
    };
  }, []);

  return (
    <>
      <PagePlaceholder titleKey="nav.settings" defaultTitle="Настройки" />
      <Descriptions
        column={1}
        style={{ marginTop: 16 }}
        items={[{ key: 'platform', label: 'Платформа', children: isDesktopShell ? 'Windows (Desktop)' : 'Web Browser' }]}
      />
      {availableVersion !== undefined && (
        <Alert type="info" showIcon message={`Доступна новая версия: v${availableVersion}`} />
      )}
    </>
  );
}
