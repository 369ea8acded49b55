import { LockOutlined, UserOutlined } from '@ant-design/icons';
import { App, Form, Input, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router-dom';
import { FullScreenBackdrop } from '../../components/visual/FullScreenBackdrop';
import { GlassCard } from '../../components/visual/GlassCard';
import { LogoTile } from '../../components/visual/LogoTile';
import { useAuth } from '../../shared/auth';
import { login, type LoginRequest } from '../../shared/auth/signIn';
import { LanguageButtons } from './LanguageButtons';
import { SubmitButton } from './SubmitButton';

// Leaves the success toast a moment on screen before the next page replaces this one.
const NAVIGATION_DELAY_MS = 100;

export default function LoginPage() {
  const { t } = useTranslation();
  const { message } = App.useApp();
  const auth = useAuth();
  const navigate = useNavigate();
  const [loading, setLoading] = useState(false);

  const submit = async (credentials: LoginRequest) => {
    setLoading(true);
    try {
      const reply = await login(credentials);
      if (!reply.access_token) {
        void message.error(t('auth.noTokenError', 'Server did not return authorization token'));
        return;
      }
      const mustChangePassword = reply.must_change_password === true;
      auth.login(reply.access_token, mustChangePassword);
      void message.success(t('auth.loginSuccess'));
      setTimeout(() => {
        if (mustChangePassword) {
          navigate('/change-password', { replace: true, state: { mustChangePassword: true } });
        } else {
          navigate('/', { replace: true });
        }
      }, NAVIGATION_DELAY_MS);
    } catch {
      void message.error(t('auth.loginError'));
    } finally {
      setLoading(false);
    }
  };

  return (
    <FullScreenBackdrop>
      <LanguageButtons />
      <GlassCard opacity={0.8} style={{ width: '100%', maxWidth: 420, margin: '0 16px' }}>
        <div style={{ textAlign: 'center', marginBottom: 32 }}>
          <LogoTile />
          <Typography.Title level={2} style={{ fontWeight: 700 }}>
            {t('auth.title')}
          </Typography.Title>
          <Typography.Text style={{ fontSize: 15, color: '#a0a0b8' }}>{t('auth.subtitle')}</Typography.Text>
        </div>
        <Form<LoginRequest>
          name="login"
          layout="vertical"
          requiredMark={false}
          autoComplete="off"
          onFinish={(values) => void submit(values)}
        >
          <Form.Item
            name="email"
            label={t('auth.emailPlaceholder')}
            rules={[
              { required: true, message: t('auth.emailRequired') },
              { type: 'email', message: t('auth.emailInvalid') },
            ]}
          >
            <Input
              size="large"
              prefix={<UserOutlined />}
              placeholder={t('auth.emailPlaceholder')}
              aria-label={t('auth.emailPlaceholder')}
              autoComplete="email"
            />
          </Form.Item>
          <Form.Item
            name="password"
            label={t('auth.passwordPlaceholder')}
            rules={[{ required: true, message: t('auth.passwordRequired') }]}
          >
            <Input.Password
              size="large"
              prefix={<LockOutlined />}
              placeholder={t('auth.passwordPlaceholder')}
              autoComplete="current-password"
            />
          </Form.Item>
          <Form.Item style={{ marginTop: 32, marginBottom: 0 }}>
            <SubmitButton loading={loading}>{t('auth.loginButton')}</SubmitButton>
          </Form.Item>
        </Form>
      </GlassCard>
    </FullScreenBackdrop>
  );
}
