import { useEffect, useState } from 'react';
import { ServicesStatusDialog } from '../pages/startup/ServicesStatusDialog';
import { isDesktopShell } from '../shared/bridge/core';
import { listenShellEvent } from '../shared/bridge/event';

/** What the shell sends when the tray's "Статус сервисов..." is chosen. */
export const SHOW_SERVICES_EVENT = 'show-services-status';

/**
 * Shows the club services' states over whatever page is open, each time the tray asks; closing the
 * dialog leaves the page as it was.
 */
export function TrayServicesStatus() {
  const [request, setRequest] = useState(0);
  const [open, setOpen] = useState(false);

  useEffect(() => {
    if (!isDesktopShell) return;
    let left = false;
    let release: (() => Promise<void>) | undefined;
    const unlisten = (stop: () => Promise<void>) => void stop().catch(() => undefined);
    listenShellEvent(SHOW_SERVICES_EVENT, () => {
      setRequest((count) => count + 1);
      setOpen(true);
    }).then(
      (stop) => {
        if (left) unlisten(stop);
        else release = stop;
      },
      (error) => console.error('Failed to listen for the tray:', error),
    );
    return () => {
      left = true;
      if (release) unlisten(release);
    };
  }, []);

  if (request === 0) return null;
  return <ServicesStatusDialog request={request} open={open} onClose={() => setOpen(false)} />;
}
