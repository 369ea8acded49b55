import { LogoutOutlined, UserOutlined } from '@ant-design/icons';
import { Avatar, Button, Layout, Space, Typography } from 'antd';
import { Suspense } from 'react';
import { useTranslation } from 'react-i18next';
import { Outlet } from 'react-router-dom';
import { LoadingBlock } from '../components/LoadingBlock';
import { LanguageSwitcher } from '../components/layout/LanguageSwitcher';
import { useAuth } from '../shared/auth';

/** The signed-in frame: a header with the user, the language and sign-out above the page. */
export function Shell() {
  const { t } = useTranslation();
  const { username, logout } = useAuth();
  return (
    <Layout style={{ minHeight: '100vh' }}>
      <Layout.Header
        style={{
          display: 'flex',
          alignItems: 'center',
          justifyContent: 'space-between',
          padding: '0 24px',
          background: 'linear-gradient(90deg, #141420 0%, #1a1a2e 100%)',
          borderBottom: '1px solid rgba(0, 245, 255, 0.1)',
        }}
      >
        <Typography.Title level={4} style={{ margin: 0, color: '#e8e8f0', fontWeight: 700 }}>
          {t('app.title')}
        </Typography.Title>
        <Space size="middle">
          {username && (
            <Space>
              <Avatar size="small" icon={<UserOutlined />} />
              <Typography.Text style={{ color: '#e8e8f0', fontWeight: 500 }}>{username}</Typography.Text>
            </Space>
          )}
          <LanguageSwitcher />
          <Button type="text" icon={<LogoutOutlined />} onClick={logout}>
            {t('app.logout')}
          </Button>
        </Space>
      </Layout.Header>
      <Layout.Content style={{ padding: 24 }}>
        <Suspense fallback={<LoadingBlock minHeight="40vh" />}>
          <Outlet />
        </Suspense>
      </Layout.Content>
    </Layout>
  );
}
