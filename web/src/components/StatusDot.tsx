import { Badge, type BadgeProps } from 'antd';
import { useMemo } from 'react';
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

/**
 * `<Badge status text />` of the library as the same markup, for dots drawn by the thousand outside
 * React: the library's badge registers its styles anew for every copy, which a large floor cannot afford.
 */
export function statusDot(look: DotLook, status: NonNullable<BadgeProps['status']>, text?: Node): HTMLSpanElement {
  const span = (className: string) => Object.assign(document.createElement('span'), { className });
  const root = span(look.root);
  root.append(span(`${look.prefix}-status-dot ${look.prefix}-status-${status}`));
  if (text) {
    const label = span(`${look.prefix}-status-text`);
    label.append(text);
    root.append(label);
  }
  return root;
}
