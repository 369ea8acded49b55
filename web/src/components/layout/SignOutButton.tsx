import { LogoutOutlined } from '@ant-design/icons';
import { Button } from 'antd';
import { useState, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuth } from '../../shared/auth';

const resting: CSSProperties = {
  color: '#a0a0b8',
  border: '1px solid rgba(0, 245, 255, 0.2)',
  transition: 'all 0.3s',
};

const underPointer: CSSProperties = {
  ...resting,
  color: '#00f5ff',
  borderColor: '#00f5ff',
  boxShadow: '0 0 10px rgba(0, 245, 255, 0.3)',
};

/**
 * Forgets the token; the application root then takes the user from a frame path to the start-up
 * page, and a public page says where to go with `afterSignOut`.
 */
export function SignOutButton({ afterSignOut }: { afterSignOut?: () => void }) {
  const { t } = useTranslation();
  const { logout } = useAuth();
  const [hovered, setHovered] = useState(false);
  return (
    <Button
      type="text"
      icon={<LogoutOutlined />}
      style={hovered ? underPointer : resting}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
      onClick={() => {
        logout();
        afterSignOut?.();
      }}
    >
      {t('app.logout')}
    </Button>
  );
}
