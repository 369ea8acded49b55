import { LockOutlined, SafetyOutlined } from '@ant-design/icons';
import { Alert, App, Form, Input, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router-dom';
import { SignOutButton } from '../../components/layout/SignOutButton';
import { FullScreenBackdrop } from '../../components/visual/FullScreenBackdrop';
import { GlassCard } from '../../components/visual/GlassCard';
import { LogoTile } from '../../components/visual/LogoTile';
import { changePassword } from '../../services/password.service';
import { useAuth } from '../../shared/auth';
import { errorDetail } from '../../shared/errorDetail';
import { SubmitButton } from './SubmitButton';

interface ChangePasswordForm {
  current_password: string;
  new_password: string;
  confirm_password: string;
}

const MIN_PASSWORD_LENGTH = 8;

const passwordInput = (placeholder: string) => (
  <Input.Password size="large" prefix={<LockOutlined />} placeholder={placeholder} />
);
const NAVIGATION_DELAY_MS = 500;

export default function ChangePasswordPage() {
  const { t } = useTranslation();
  const { message } = App.useApp();
  const { token, mustChangePassword, passwordChanged } = useAuth();
  const navigate = useNavigate();
  const location = useLocation();
  // Reached from the sign-in, or, after a reload or a new start, from the change still being due.
  const forced =
    (location.state as { mustChangePassword?: unknown } | null)?.mustChangePassword === true || mustChangePassword;
  const [loading, setLoading] = useState(false);
  const failureText = t('auth.passwordChangeError', 'Failed to change password');

  const submit = async ({ current_password, new_password }: ChangePasswordForm) => {
    setLoading(true);
    try {
      const reply = await changePassword({ current_password, new_password }, token);
      if (reply.success === true) {
        passwordChanged();
        void message.success(t('auth.passwordChanged', 'Password changed successfully'));
        setTimeout(() => navigate('/', { replace: true }), NAVIGATION_DELAY_MS);
      } else {
        void message.error(reply.message || failureText);
      }
    } catch (error) {
      void message.error(errorDetail(error) ?? failureText);
    } finally {
      setLoading(false);
    }
  };

  return (
    <FullScreenBackdrop>
      <GlassCard opacity={0.8} style={{ width: 440 }}>
        <div style={{ textAlign: 'center', marginBottom: 24 }}>
          <LogoTile>
            <SafetyOutlined style={{ color: '#fff' }} />
          </LogoTile>
          <Typography.Title level={2}>{t('auth.changePasswordTitle', 'Change Password')}</Typography.Title>
          <Typography.Text type="secondary">
            {forced
              ? t('auth.changePasswordRequired', 'You must change your password before continuing')
              : t('auth.changePasswordSubtitle', 'Enter your current and new password')}
          </Typography.Text>
        </div>
        {forced && (
          <Alert
            type="warning"
            showIcon
            style={{ marginBottom: 24 }}
            message={t('auth.securityNotice', 'Security Notice')}
            description={t('auth.defaultPasswordWarning', 'For security reasons, please change your default password.')}
          />
        )}
        <Form<ChangePasswordForm>
          name="change-password"
          layout="vertical"
          requiredMark={false}
          onFinish={(values) => void submit(values)}
        >
          <Form.Item
            name="current_password"
            rules={[
              {
                required: true,
                message: t('auth.currentPasswordRequired', 'Please enter your current password'),
              },
            ]}
          >
            {passwordInput(t('auth.currentPasswordPlaceholder', 'Current password'))}
          </Form.Item>
          <Form.Item
            name="new_password"
            rules={[
              { required: true, message: t('auth.newPasswordRequired', 'Please enter a new password') },
              {
                min: MIN_PASSWORD_LENGTH,
                message: t('auth.passwordMinLength', 'Password must be at least 8 characters'),
              },
            ]}
          >
            {passwordInput(t('auth.newPasswordPlaceholder', 'New password (min 8 characters)'))}
          </Form.Item>
          <Form.Item
            name="confirm_password"
            dependencies={['new_password']}
            rules={[
              {
                required: true,
                message: t('auth.confirmPasswordRequired', 'Please confirm your new password'),
              },
              ({ getFieldValue }) => ({
                validator: (_, value: string | undefined) =>
                  !value || value === getFieldValue('new_password')
                    ? Promise.resolve()
                    : Promise.reject(new Error(t('auth.passwordMismatch', 'Passwords do not match'))),
              }),
            ]}
          >
            {passwordInput(t('auth.confirmPasswordPlaceholder', 'Confirm new password'))}
          </Form.Item>
          <Form.Item style={{ marginTop: 32, marginBottom: 0 }}>
            <SubmitButton loading={loading}>{t('auth.changePasswordButton', 'Change Password')}</SubmitButton>
          </Form.Item>
        </Form>
        {forced && (
          // The one way out without a new password; this path is public, so the page moves on itself.
          <div style={{ textAlign: 'center', marginTop: 16 }}>
            <SignOutButton afterSignOut={() => navigate('/startup', { replace: true })} />
          </div>
        )}
      </GlassCard>
    </FullScreenBackdrop>
  );
}
