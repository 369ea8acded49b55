import { ReloadOutlined } from '@ant-design/icons';
import { Button, Result } from 'antd';
import { neonTheme } from '../shared/theme';
import { neonButtonFill } from './visual/neonButtonFill';

// The library's default theme draws headings and text dark, which does not read on this backdrop:
// the two texts take the console's own light text colours.
const titleColour = { color: neonTheme.token?.colorText };
const subtitleColour = { color: neonTheme.token?.colorTextSecondary };

interface ErrorPageProps {
  onReload: () => void;
  onRetry: () => void;
}

/**
 * Replaces the whole console after a rendering failure. It sits outside the theme provider, so its
 * texts are fixed Russian and only the background, the two texts' colours and the reload button carry
 * the console's look.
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
        title={<span style={titleColour}>Произошла ошибка</span>}
        subTitle={<span style={subtitleColour}>Что-то пошло не так. Попробуйте перезагрузить страницу.</span>}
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
