import { useMemo, useState } from 'react';
import { ServicesStatusDialog } from '../pages/startup/ServicesStatusDialog';
import { useShellEvents, type ShellEventHandler } from '../shared/bridge/useShellEvents';

/** What the shell sends when the tray's "Статус сервисов..." is chosen. */
export const SHOW_SERVICES_EVENT = 'show-services-status';

/**
 * Shows the club services' states over whatever page is open, each time the tray asks; closing the
 * dialog leaves the page as it was.
 */
export function TrayServicesStatus() {
  const [request, setRequest] = useState(0);
  const [open, setOpen] = useState(false);

  const handlers = useMemo(
    (): ShellEventHandler[] => [
      [
        SHOW_SERVICES_EVENT,
        () => {
          setRequest((count) => count + 1);
          setOpen(true);
        },
      ],
    ],
    [],
  );
  useShellEvents(handlers, 'Failed to listen for the tray:');

  if (request === 0) return null;
  return <ServicesStatusDialog request={request} open={open} onClose={() => setOpen(false)} />;
}
