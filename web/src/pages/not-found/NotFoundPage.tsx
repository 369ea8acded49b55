import { HomeOutlined } from '@ant-design/icons';
import { Button, Result } from 'antd';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router-dom';
import { FullScreenBackdrop } from '../../components/visual/FullScreenBackdrop';
import { neonButtonFill } from '../../components/visual/neonButtonFill';

export default function NotFoundPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <FullScreenBackdrop>
      <Result
        status="404"
        style={{ position: 'relative', zIndex: 1 }}
        title={<span style={{ color: '#e8e8f0', textShadow: '0 0 10px rgba(0, 245, 255, 0.3)' }}>404</span>}
        subTitle={<span style={{ color: '#a0a0b8' }}>{t('errors.pageNotFound')}</span>}
        extra={
          <Button
            type="primary"
            icon={<HomeOutlined />}
            style={{ ...neonButtonFill, boxShadow: '0 0 20px rgba(0, 245, 255, 0.4)' }}
            onClick={() => navigate('/')}
          >
            {t('errors.backToHome')}
          </Button>
        }
      />
    </FullScreenBackdrop>
  );
}
