import { useCallback, useEffect, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { isDesktopShell } from '../../shared/bridge/core';
import { checkApiHealth, type ApiHealth } from './apiHealth';
import { queryClubServices, startClubServices, type ServiceStatus } from './clubServices';

// Lets "Готово к работе" show for a moment before the sign-in page replaces this one.
const NAVIGATION_DELAY_MS = 500;

const HEALTH_ERRORS: Record<Exclude<ApiHealth, 'healthy'>, string> = {
  'invalid-reply': 'API сервер вернул некорректный ответ. Убедитесь что ZUNO Club Server запущен.',
  'no-reply': 'API сервер не отвечает. Убедитесь что ZUNO Club Server запущен.',
};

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
        setServices(await queryClubServices());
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
    await startClubServices();
    await checkServices();
  }, [checkServices]);

  useEffect(() => {
    // Started from a microtask, so that the first render is not followed by a synchronous second one.
    void Promise.resolve().then(checkServices);
  }, [checkServices]);

  return { checking, services, apiReady, error, progress, checkServices, startServices };
}
