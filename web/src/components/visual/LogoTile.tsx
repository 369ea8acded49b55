import type { CSSProperties, ReactNode } from 'react';

const tile: CSSProperties = {
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'center',
  background: 'linear-gradient(135deg, #00f5ff 0%, #8a2be2 100%)',
};

const fullSize: CSSProperties = {
  width: 80,
  height: 80,
  margin: '0 auto 24px',
  borderRadius: 20,
  boxShadow: '0 0 20px rgba(0, 245, 255, 0.4), 0 0 40px rgba(0, 245, 255, 0.2)',
  fontSize: 36,
};

// The signed-in frame's header shows the tile at half size.
const compactSize: CSSProperties = {
  width: 40,
  height: 40,
  borderRadius: 10,
  boxShadow: '0 0 15px rgba(0, 245, 255, 0.4)',
  fontSize: 20,
};

/** The gradient tile with the console's emblem; the password-change page passes its shield instead. */
export function LogoTile({ children = '🎮', compact = false }: { children?: ReactNode; compact?: boolean }) {
  return <div style={{ ...tile, ...(compact ? compactSize : fullSize) }}>{children}</div>;
}
