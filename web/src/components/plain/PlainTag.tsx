import { Tag } from 'antd';
import type { ReactNode } from 'react';
import { classes, type LibraryLook } from './libraryLook';

/**
 * A status tag and a coloured tag of the library that nobody sees, for the library's tag styles
 * and those of its status and preset colours: `PlainStyles` draws them.
 */
export function TagStyles() {
  return (
    <>
      <Tag color="default" style={{ display: 'none' }} />
      <Tag color="gold" style={{ display: 'none' }} />
    </>
  );
}

/** The tag colours the library names by the state they stand for. */
export type TagStatusColor = 'success' | 'processing' | 'error' | 'warning' | 'default';

/** The library's preset tag colours that plain tags are drawn in. */
export type TagPresetColor = 'gold' | 'green';

interface PlainTagProps {
  look: LibraryLook;
  /** None for the plain tag. */
  color?: TagStatusColor | TagPresetColor;
  children: ReactNode;
}

/** `<Tag color>` of the library in one of its status or preset colours as the same markup, for tags drawn by the hundred. */
export function PlainTag({ look, color, children }: PlainTagProps) {
  const prefix = look.prefixOf('tag');
  return <span className={classes(prefix, color && `${prefix}-${color}`, look.hashId)}>{children}</span>;
}
