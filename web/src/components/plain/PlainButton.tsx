import type { IconDefinition } from '@ant-design/icons-svg/lib/types';
import { Button } from 'antd';
import type { ButtonHTMLAttributes, ReactNode } from 'react';
import { classes, type LibraryLook } from './libraryLook';
import { PlainIcon } from './PlainIcon';

/** A link button of the library that nobody sees, for the button styles: `PlainStyles` draws it. */
export function ButtonStyles() {
  return <Button type="link" danger style={{ display: 'none' }} />;
}

interface PlainLinkButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'type'> {
  look: LibraryLook;
  icon: IconDefinition;
  danger?: boolean;
  children?: ReactNode;
}

/**
 * `<Button type="link" danger icon>` of the library as the same markup, for buttons drawn by the
 * hundred. A link button has no click wave, so the markup is all of it.
 */
export function PlainLinkButton({ look, icon, danger, children, className, ...button }: PlainLinkButtonProps) {
  const prefix = look.prefixOf('btn');
  const text = children !== undefined && children !== null;
  return (
    <button
      type="button"
      className={classes(
        prefix,
        look.hashId,
        `${prefix}-link`,
        danger && `${prefix}-dangerous`,
        `${prefix}-color-${danger ? 'dangerous' : 'link'}`,
        `${prefix}-variant-link`,
        !text && `${prefix}-icon-only`,
        className,
      )}
      {...button}
    >
      <span className={`${prefix}-icon`}>
        <PlainIcon icon={icon} />
      </span>
      {text && <span>{children}</span>}
    </button>
  );
}
