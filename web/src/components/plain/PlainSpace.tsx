import { Space } from 'antd';
import { Children, type MouseEventHandler, type ReactNode } from 'react';
import { classes, type LibraryLook } from './libraryLook';

/** A space of the library that nobody sees, for the library's space styles: `PlainStyles` draws it. */
export function SpaceStyles() {
  return (
    <Space style={{ display: 'none' }}>
      <span />
    </Space>
  );
}

interface PlainSpaceProps {
  look: LibraryLook;
  /** A gap in pixels; the library's small gap when not given. */
  size?: number;
  onClick?: MouseEventHandler<HTMLDivElement>;
  children: ReactNode;
}

/** `<Space size onClick>` of the library, in a row, as the same markup, for spaces drawn by the hundred. */
export function PlainSpace({ look, size, onClick, children }: PlainSpaceProps) {
  const prefix = look.prefixOf('space');
  const preset = size === undefined;
  // The library sets no gap of 0, which is the gap without one.
  const gap = size ? { columnGap: size, rowGap: size } : undefined;
  return (
    <div
      className={classes(
        prefix,
        look.hashId,
        `${prefix}-horizontal`,
        `${prefix}-align-center`,
        preset && `${prefix}-gap-row-small`,
        preset && `${prefix}-gap-col-small`,
      )}
      style={gap}
      onClick={onClick}
    >
      {Children.map(children, (child) =>
        child === null || child === undefined || typeof child === 'boolean' ? null : (
          <div className={`${prefix}-item`}>{child}</div>
        ),
      )}
    </div>
  );
}
