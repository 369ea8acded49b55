import { ReloadOutlined } from '@ant-design/icons';
import { Button, Result } from 'antd';
import { neonButtonFill } from './visual/neonButtonFill';

interface ErrorPageProps {
  onReload: () => void;
  onRetry: () => void;
}

/**
 * Replaces the whole console after a rendering failure. It sits outside the theme provider, so its
 * texts are fixed Russian and only the background and the reload button carry the console's look.
 */
export function ErrorPage({ onReload, onRetry }: ErrorPageProps) {
  return (
    <div
      style={{
        minHeight: '100vh',
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        background: 'linear-gradient(135deg, #0a0a0f 0%, #1a1a2e 50%, #0a0a0f 100%)',
      }}
    >
      <Result
        status="error"
        title="Произошла ошибка"
        subTitle="Что-то пошло не так. Попробуйте перезагрузить страницу."
        extra={[
          <Button key="reload" type="primary" icon={<ReloadOutlined />} style={neonButtonFill} onClick={onReload}>
            Перезагрузить
          </Button>,
          <Button key="retry" onClick={onRetry}>
            Попробовать снова
          </Button>,
        ]}
      />
    </div>
  );
}
