import type { ReactNode } from 'react';

/** The gradient tile with the console's emblem; the password-change page passes its shield instead. */
export function LogoTile({ children = '🎮' }: { children?: ReactNode }) {
  return (
    <div
      style={{
        width: 80,
        height: 80,
        margin: '0 auto 24px',
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        background: 'linear-gradient(135deg, #00f5ff 0%, #8a2be2 100%)',
        borderRadius: 20,
        boxShadow: '0 0 20px rgba(0, 245, 255, 0.4), 0 0 40px rgba(0, 245, 255, 0.2)',
        fontSize: 36,
      }}
    >
      {children}
    </div>
  );
}
