import { Suspense, useEffect } from 'react';
import { useLocation, useNavigate, useRoutes } from 'react-router-dom';
import { LoadingBlock } from '../components/LoadingBlock';
import { useAuth } from '../shared/auth';
import { useSessionEnded } from '../shared/hooks/useSessionEnded';
import { useWebSocket } from '../shared/hooks/useWebSocket';
import { isPublicPath, routes } from './routes';

/** Moves users between the start-up page, the sign-in pages and the signed-in frame. */
export function App() {
  const { initialized, isAuthenticated, mustChangePassword } = useAuth();
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const publicPath = isPublicPath(pathname);
  const element = useRoutes(routes);
  const sessionEnded = useSessionEnded();
  // The push channel serves the frame only; it stays idle while signed out anyway.
  useWebSocket({ enabled: !publicPath && !mustChangePassword });

  useEffect(() => {
    // Once the server has refused the sign-in, the sign-in page is loaded afresh anyway.
    if (!initialized || sessionEnded) return;
    if (!isAuthenticated && pathname === '/') navigate('/startup', { replace: true });
    else if (!isAuthenticated && !publicPath) navigate('/startup');
    // Until the password is changed, the frame is out of reach by any of its paths.
    else if (mustChangePassword && (!publicPath || pathname === '/startup'))
      navigate('/change-password', { replace: true, state: { mustChangePassword: true } });
    else if (isAuthenticated && pathname === '/startup') navigate('/', { replace: true });
  }, [initialized, sessionEnded, isAuthenticated, mustChangePassword, pathname, publicPath, navigate]);

  // A stored sign-in refused before it was read leaves nothing to show until then.
  if (!initialized || (sessionEnded && !isAuthenticated)) return <LoadingBlock minHeight="60vh" />;
  return <Suspense fallback={<LoadingBlock minHeight="60vh" />}>{element}</Suspense>;
}
