import { UserOutlined } from '@ant-design/icons';
import { Avatar, Layout, Space, Typography } from 'antd';
import type { CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuth } from '../../shared/auth';
import { LogoTile } from '../visual/LogoTile';
import { LanguageSwitcher } from './LanguageSwitcher';
import { PushChannelStatus } from './PushChannelStatus';
import { SignOutButton } from './SignOutButton';

// The bar stays at the window's top while a long page scrolls under it; above the page's own
// layers (a table's fixed header), below the library's pop-ups.
const bar: CSSProperties = {
  position: 'sticky',
  top: 0,
  zIndex: 10,
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'space-between',
  padding: '0 24px',
  background: 'linear-gradient(90deg, #141420 0%, #1a1a2e 100%)',
  borderBottom: '1px solid rgba(0, 245, 255, 0.1)',
  boxShadow: '0 2px 8px rgba(0, 0, 0, 0.3)',
};

const title: CSSProperties = {
  margin: 0,
  color: '#e8e8f0',
  fontWeight: 700,
  textShadow: '0 0 8px rgba(0, 245, 255, 0.2)',
};

const avatar: CSSProperties = {
  background: 'linear-gradient(135deg, #00f5ff 0%, #00b8d4 100%)',
  boxShadow: '0 0 10px rgba(0, 245, 255, 0.3)',
};

/** The frame's top bar: logo and title, then the push-channel status, the user, the language and sign-out. */
export function AppHeader() {
  const { t } = useTranslation();
  const { username } = useAuth();
  return (
    <Layout.Header style={bar}>
      <Space size="middle">
        <LogoTile compact />
        <Typography.Title level={4} style={title}>
          {t('app.title')}
        </Typography.Title>
      </Space>
      <Space size="large">
        <PushChannelStatus />
        {username && (
          <Space>
            <Avatar size="small" icon={<UserOutlined />} style={avatar} />
            <Typography.Text style={{ color: '#e8e8f0', fontWeight: 500 }}>{username}</Typography.Text>
          </Space>
        )}
        <LanguageSwitcher />
        <SignOutButton />
      </Space>
    </Layout.Header>
  );
}
