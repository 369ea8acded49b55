import { Badge, type BadgeProps } from 'antd';
import { useMemo, type ReactNode } from 'react';
import { classes, useLibraryLook } from './libraryLook';

export interface DotLook {
  prefix: string;
  root: string;
}

/** The classes of the component library's status badge under the current theme. */
export function useDotLook(): DotLook {
  const { prefixOf, hashId } = useLibraryLook();
  return useMemo(() => {
    const prefix = prefixOf('badge');
    return { prefix, root: classes(prefix, `${prefix}-status`, `${prefix}-not-a-wrapper`, hashId) };
  }, [prefixOf, hashId]);
}

/**
 * A badge of the library that nobody sees: render it once where status dots are drawn, so that the
 * library's badge styles are in the page however many dots there are.
 */
export function DotStyles() {
  return <Badge status="default" style={{ display: 'none' }} />;
}

interface StatusDotProps {
  look: DotLook;
  status: NonNullable<BadgeProps['status']>;
  text?: ReactNode;
}

/**
 * `<Badge status text />` of the library as the same markup, for dots drawn by the hundred: the
 * library's badge registers its styles anew for every copy, which a large list cannot afford.
 */
export function StatusDot({ look, status, text }: StatusDotProps) {
  return (
    <span className={look.root}>
      <span className={`${look.prefix}-status-dot ${look.prefix}-status-${status}`} />
      {text && <span className={`${look.prefix}-status-text`}>{text}</span>}
    </span>
  );
}
