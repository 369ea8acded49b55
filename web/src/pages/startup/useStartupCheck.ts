import { useCallback, useEffect, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { invokeShellCommand, isDesktopShell } from '../../shared/bridge/core';
import { checkApiHealth, type ApiHealth } from './apiHealth';

/** One of the club server's local services as the shell reports it. */
export interface ServiceStatus {
  name: string;
  display_name: string;
  status: string;
  running: boolean;
}

/** Started one after the other: the API needs its database, the web service needs the API. */
export const CLUB_SERVICES = ['ZUNOClubPostgreSQL', 'ZUNOClubAPI', 'ZUNOClubWeb'];

// Lets "Готово к работе" show for a moment before the sign-in page replaces this one.
const NAVIGATION_DELAY_MS = 500;
// Services report "started" before they accept connections; the next check waits for them.
const SERVICES_SETTLE_MS = 3000;

const HEALTH_ERRORS: Record<Exclude<ApiHealth, 'healthy'>, string> = {
  'invalid-reply': 'API сервер вернул некорректный ответ. Убедитесь что ZUNO Club Server запущен.',
  'no-reply': 'API сервер не отвечает. Убедитесь что ZUNO Club Server запущен.',
};

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** The start-up page's state and its two actions; the first check starts when the page mounts. */
export function useStartupCheck() {
  const navigate = useNavigate();
  const [checking, setChecking] = useState(true);
  const [services, setServices] = useState<ServiceStatus[]>([]);
  const [apiReady, setApiReady] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [progress, setProgress] = useState(0);

  const checkServices = useCallback(async () => {
    setChecking(true);
    setError(null);
    setProgress(10);
    if (isDesktopShell) {
      setProgress(30);
      try {
        setServices(await invokeShellCommand<ServiceStatus[]>('get_all_services_status'));
      } catch {
        // The health check alone decides; the list shown stays as it was.
      }
    }
    setProgress(60);
    const health = await checkApiHealth();
    setApiReady(health === 'healthy');
    setProgress(100);
    if (health === 'healthy') {
      setTimeout(() => navigate('/login', { replace: true }), NAVIGATION_DELAY_MS);
    } else {
      setError(HEALTH_ERRORS[health]);
    }
    setChecking(false);
  }, [navigate]);

  const startServices = useCallback(async () => {
    if (!isDesktopShell) return;
    setChecking(true);
    setError(null);
    for (const serviceName of CLUB_SERVICES) {
      try {
        await invokeShellCommand('start_service', { serviceName });
      } catch {
        // A service that fails to start must not keep the others from starting.
      }
    }
    await wait(SERVICES_SETTLE_MS);
    await checkServices();
  }, [checkServices]);

  useEffect(() => {
    // Started from a microtask, so that the first render is not followed by a synchronous second one.
    void Promise.resolve().then(checkServices);
  }, [checkServices]);

  return { checking, services, apiReady, error, progress, checkServices, startServices };
}
