import { Typography } from 'antd';
import type { HTMLAttributes, ReactNode } from 'react';
import { classes, type LibraryLook } from './libraryLook';

/** A text of the library that nobody sees, for the library's text styles: `PlainStyles` draws it. */
export function TextStyles() {
  return <Typography.Text style={{ display: 'none' }} />;
}

interface PlainTextProps extends Omit<HTMLAttributes<HTMLSpanElement>, 'className' | 'type'> {
  look: LibraryLook;
  type?: 'secondary';
  strong?: boolean;
  children: ReactNode;
}

/** `<Typography.Text type strong>` of the library as the same markup, for texts drawn by the hundred. */
export function PlainText({ look, type, strong, children, ...span }: PlainTextProps) {
  const prefix = look.prefixOf('typography');
  return (
    <span className={classes(prefix, type && `${prefix}-${type}`, look.hashId)} {...span}>
      {strong ? <strong>{children}</strong> : children}
    </span>
  );
}
