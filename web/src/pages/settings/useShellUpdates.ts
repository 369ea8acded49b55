import { App } from 'antd';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useShellEvents, type ShellEventHandler } from '../../shared/bridge/useShellEvents';

export interface UpdateInfo {
  available: boolean;
  version?: string;
  checking: boolean;
  downloading: boolean;
  progress: number;
  error?: string;
}

const IDLE: UpdateInfo = { available: false, checking: false, downloading: false, progress: 0 };

// The shell offers no command that starts a check: the button only waits this long for news.
const CHECK_WAIT_MS = 3000;
const CHECK_FAILED = 'Не удалось проверить обновления';

/**
 * The update state as the shell's six update events drive it, while the page is shown; events sent
 * while it is not shown are lost to it.
 */
export function useShellUpdates() {
  const { message } = App.useApp();
  const [update, setUpdate] = useState<UpdateInfo>(IDLE);
  const [dialogOpen, setDialogOpen] = useState(false);
  const latest = useRef(update);
  useEffect(() => {
    latest.current = update;
  }, [update]);

  const handlers = useMemo((): ShellEventHandler[] => {
    const change = (fields: Partial<UpdateInfo>) => setUpdate((current) => ({ ...current, ...fields }));
    return [
      [
        'update-available',
        (version: string) => {
          change({ available: true, version, checking: false });
          setDialogOpen(true);
        },
      ],
      ['update-downloading', () => change({ downloading: true, progress: 0 })],
      ['update-progress', (progress: number) => change({ downloading: true, progress })],
      [
        'update-installing',
        () => {
          change({ downloading: false, progress: 100 });
          void message.loading('Установка обновления... Приложение перезапустится', 0);
        },
      ],
      ['update-none', () => change({ checking: false, available: false })],
      [
        'update-error',
        (error: string) => {
          change({ checking: false, downloading: false, error });
          void message.error(`Ошибка обновления: ${error}`);
        },
      ],
    ];
  }, [message]);
  useShellEvents(handlers, 'Failed to setup update listeners:');

  const checkForUpdates = useCallback(async () => {
    setUpdate((current) => ({ ...current, checking: true, error: undefined }));
    try {
      await import('../../shared/bridge/core');
    } catch (error) {
      console.error('Update check failed:', error);
      setUpdate((current) => ({ ...current, checking: false, error: CHECK_FAILED }));
      void message.error(CHECK_FAILED);
      return;
    }
    void message.info('Проверка обновлений...');
    // Not cancelled when the page is left: the toast still tells how the wait ended.
    setTimeout(() => {
      if (!latest.current.available) void message.success('У вас установлена последняя версия');
      setUpdate((current) => ({ ...current, checking: false }));
    }, CHECK_WAIT_MS);
  }, [message]);

  return { update, dialogOpen, closeDialog: () => setDialogOpen(false), checkForUpdates };
}
