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
 * A badge of the library that nobody sees, for the library's badge styles however many dots there
 * are: `PlainStyles` draws it.
 */
export function DotStyles() {
  return <Badge status="default" style={{ display: 'none' }} />;
}

type DotStatus = NonNullable<BadgeProps['status']>;

/** The class of the dot itself, which a status change alone changes. */
export const dotClassName = (look: DotLook, status: DotStatus) =>
  `${look.prefix}-status-dot ${look.prefix}-status-${status}`;

/** The badge's text beside its dot. */
export function dotText(look: DotLook, text: Node): HTMLSpanElement {
  const label = Object.assign(document.createElement('span'), { className: `${look.prefix}-status-text` });
  label.append(text);
  return label;
}

/**
 * `<Badge status text />` of the library as the same markup, for dots drawn by the thousand outside
 * React: the library's badge registers its styles anew for every copy, which a large floor cannot afford.
 */
export function statusDot(look: DotLook, status: DotStatus, text?: Node): HTMLSpanElement {
  const root = Object.assign(document.createElement('span'), { className: look.root });
  root.append(Object.assign(document.createElement('span'), { className: dotClassName(look, status) }));
  if (text) root.append(dotText(look, text));
  return root;
}
