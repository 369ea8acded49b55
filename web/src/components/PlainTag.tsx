import { Tag } from 'antd';
import type { ReactNode } from 'react';
import { classes, type LibraryLook } from './libraryLook';

/**
 * A status tag of the library that nobody sees: render it once where plain tags are drawn, so that
 * the library's tag styles and those of its status colours are in the page.
 */
export function TagStyles() {
  return <Tag color="default" style={{ display: 'none' }} />;
}

/** The tag colours the library names by the state they stand for. */
export type TagStatusColor = 'success' | 'processing' | 'error' | 'warning' | 'default';

interface PlainTagProps {
  look: LibraryLook;
  color: TagStatusColor;
  children: ReactNode;
}

/** `<Tag color>` of the library in one of its status colours as the same markup, for tags drawn by the hundred. */
export function PlainTag({ look, color, children }: PlainTagProps) {
  const prefix = look.prefixOf('tag');
  return <span className={classes(prefix, `${prefix}-${color}`, look.hashId)}>{children}</span>;
}
