import type { CSSProperties } from 'react';

/** The fill of the primary buttons on the full-screen pages. */
export const neonButtonFill: CSSProperties = {
  background: 'linear-gradient(135deg, #00f5ff 0%, #00b8d4 100%)',
  border: 'none',
};
