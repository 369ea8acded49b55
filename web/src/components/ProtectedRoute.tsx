import { Button, Result } from 'antd';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router-dom';
import { useRoleGuard } from '../hooks/useRoleGuard';
import { useAuth } from '../shared/auth';
import { SignOutButton } from './layout/SignOutButton';
import { LoadingBlock } from './LoadingBlock';

interface ProtectedRouteProps {
  roles?: string | string[];
  children: ReactNode;
}

/**
 * Shows its children only to a signed-in user with one of the roles; a signed-in user without one
 * sees the 403 result and may sign out.
 */
export function ProtectedRoute({ roles, children }: ProtectedRouteProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { isAuthenticated, mustChangePassword } = useAuth();
  const { allowed } = useRoleGuard(roles);

  // Nobody is signed in yet, or the password must be changed first: the application root is taking
  // the user to another page, and this stays on screen while that page's script loads.
  if (!isAuthenticated || mustChangePassword) return <LoadingBlock minHeight="60vh" />;
  if (!allowed) {
    return (
      <Result
        status="403"
        title={t('auth.notAuthorized')}
        subTitle={t('auth.contactAdmin')}
        extra={[
          <Button key="home" type="primary" onClick={() => navigate('/')}>
            {t('auth.goHome')}
          </Button>,
          // The stored token outlives a restart, so without this the user could not leave the page.
          <SignOutButton key="sign-out" />,
        ]}
      />
    );
  }
  return <>{children}</>;
}
