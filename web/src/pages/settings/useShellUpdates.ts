import { App } from 'antd';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { invokeShellCommand } from '../../shared/bridge/core';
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

// How long after the check's own time limits the page still waits for its outcome event.
const OUTCOME_GRACE_MS = 5000;
const CHECK_FAILED = 'Не удалось проверить обновления';
const UP_TO_DATE = 'У вас установлена последняя версия';

interface PendingCheck {
  timer?: ReturnType<typeof setTimeout>;
}

/**
 * The update state as the shell's six update events drive it, while the page is shown; events sent
 * while it is not shown are lost to it. A check's outcome shows the same whether the check button
 * or the tray started it.
 */
export function useShellUpdates() {
  const { message } = App.useApp();
  const [update, setUpdate] = useState<UpdateInfo>(IDLE);
  const [dialogOpen, setDialogOpen] = useState(false);
  // The wait for the outcome of the check the button asked for, while there is one.
  const pendingCheck = useRef<PendingCheck>();
  const endWait = useCallback(() => {
    clearTimeout(pendingCheck.current?.timer);
    pendingCheck.current = undefined;
  }, []);
  useEffect(() => endWait, [endWait]);

  const handlers = useMemo((): ShellEventHandler[] => {
    const change = (fields: Partial<UpdateInfo>) => setUpdate((current) => ({ ...current, ...fields }));
    return [
      [
        'update-available',
        (version: string) => {
          endWait();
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
      [
        'update-none',
        () => {
          endWait();
          change({ checking: false, available: false, error: undefined });
          void message.success(UP_TO_DATE);
        },
      ],
      [
        'update-error',
        (error: string) => {
          endWait();
          change({ checking: false, downloading: false, error });
          void message.error(`Ошибка обновления: ${error}`);
        },
      ],
    ];
  }, [message, endWait]);
  useShellEvents(handlers, 'Failed to setup update listeners:');

  const checkForUpdates = useCallback(async () => {
    const failed = (error?: unknown) => {
      if (error !== undefined) console.error('Update check failed:', error);
      endWait();
      setUpdate((current) => ({ ...current, checking: false, error: CHECK_FAILED }));
      void message.error(CHECK_FAILED);
    };
    endWait();
    const wait: PendingCheck = {};
    pendingCheck.current = wait;
    setUpdate((current) => ({ ...current, checking: true, error: undefined }));
    void message.info('Проверка обновлений...');
    let timeLimitSeconds: number;
    try {
      ({ timeLimitSeconds } = await invokeShellCommand<{ timeLimitSeconds: number }>('check_update'));
    } catch (error) {
      if (pendingCheck.current === wait) failed(error);
      return;
    }
    // An outcome may have come before the answer: then there is nothing left to wait for.
    if (pendingCheck.current !== wait) return;
    wait.timer = setTimeout(() => failed(), timeLimitSeconds * 1000 + OUTCOME_GRACE_MS);
  }, [message, endWait]);

  return { update, dialogOpen, closeDialog: () => setDialogOpen(false), checkForUpdates };
}
