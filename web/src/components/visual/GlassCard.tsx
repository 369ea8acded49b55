import { Card } from 'antd';
import type { CSSProperties, ReactNode } from 'react';

interface GlassCardProps {
  children: ReactNode;
  /** The start-up page uses a slightly denser glass (0.9) than the sign-in pages (0.8). */
  opacity: 0.8 | 0.9;
  style?: CSSProperties;
}

/** The translucent card the full-screen pages put their content on. */
export function GlassCard({ children, opacity, style }: GlassCardProps) {
  return (
    <Card
      variant="borderless"
      style={{
        position: 'relative',
        zIndex: 1,
        background: `rgba(20, 20, 32, ${opacity})`,
        backdropFilter: 'blur(20px)',
        WebkitBackdropFilter: 'blur(20px)',
        border: '1px solid rgba(0, 245, 255, 0.2)',
        boxShadow: '0 8px 32px rgba(0, 0, 0, 0.6), 0 0 20px rgba(0, 245, 255, 0.1)',
        borderRadius: 16,
        ...style,
      }}
    >
      {children}
    </Card>
  );
}
