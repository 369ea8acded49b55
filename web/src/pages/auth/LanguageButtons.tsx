import { GlobalOutlined } from '@ant-design/icons';
import type { CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { neonButtonFill } from '../../components/visual/neonButtonFill';

const LANGUAGE_STORAGE_KEY = 'i18nextLng';

const button: CSSProperties = {
  padding: '6px 12px',
  borderRadius: 6,
  fontSize: 13,
  fontWeight: 600,
  border: 'none',
  cursor: 'pointer',
};

const current: CSSProperties = { ...button, ...neonButtonFill, color: '#0a0a0f' };
const other: CSSProperties = { ...button, background: 'rgba(255,255,255,0.1)', color: '#a0a0b8' };

/** "RU" and "EN" at the sign-in page's top right; only an exact code match is highlighted. */
export function LanguageButtons() {
  const { i18n } = useTranslation();
  const choose = (code: string) => {
    void i18n.changeLanguage(code);
    localStorage.setItem(LANGUAGE_STORAGE_KEY, code);
  };
  return (
    <div
      style={{
        position: 'absolute',
        top: 20,
        right: 20,
        zIndex: 2,
        display: 'flex',
        alignItems: 'center',
        gap: 8,
      }}
    >
      <GlobalOutlined style={{ fontSize: 16, color: '#a0a0b8' }} />
      {['ru', 'en'].map((code) => (
        <button
          key={code}
          type="button"
          style={i18n.language === code ? current : other}
          aria-pressed={i18n.language === code}
          onClick={() => choose(code)}
        >
          {code.toUpperCase()}
        </button>
      ))}
    </div>
  );
}
