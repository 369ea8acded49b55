import type { CSSProperties, ReactNode } from 'react';

const backdrop: CSSProperties = {
  minHeight: '100vh',
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'center',
  position: 'relative',
  overflow: 'hidden',
  background: 'linear-gradient(135deg, #0a0a0f 0%, #1a1a2e 50%, #0a0a0f 100%)',
};

const glowCircle: CSSProperties = {
  position: 'absolute',
  width: 500,
  height: 500,
  borderRadius: '50%',
  pointerEvents: 'none',
  filter: 'blur(60px)',
};

const cyanGlow: CSSProperties = {
  ...glowCircle,
  top: '-10%',
  right: '-10%',
  background: 'radial-gradient(circle, rgba(0,245,255,0.1) 0%, transparent 70%)',
};

const violetGlow: CSSProperties = {
  ...glowCircle,
  bottom: '-10%',
  left: '-10%',
  background: 'radial-gradient(circle, rgba(138,43,226,0.1) 0%, transparent 70%)',
};

/** The gradient backdrop with two soft glows behind the full-screen pages. */
export function FullScreenBackdrop({ children }: { children: ReactNode }) {
  return (
    <div style={backdrop}>
      <div style={cyanGlow} aria-hidden />
      <div style={violetGlow} aria-hidden />
      {children}
    </div>
  );
}
