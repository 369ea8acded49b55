import { createCache, StyleProvider } from '@ant-design/cssinjs';
import type { ReactNode } from 'react';

/**
 * The component library's style cache, whose entries outlive their last user. The library drops a
 * component's styles and theme tokens from its cache when the last copy of it unmounts and works them
 * out anew on the next mount, so every change of page paid again for the styles of everything on the
 * page it entered. The styles it has written into the document stay there either way.
 */
export function lastingCache() {
  const cache = createCache();
  const update = cache.opUpdate.bind(cache);
  cache.opUpdate = (key, next) =>
    update(key, (entry) => {
      const value = next(entry);
      // [users, content]: none left, but the content is kept for the next.
      return value === null && entry ? [0, entry[1]] : value;
    });
  return cache;
}

const cache = lastingCache();

export function LastingStyles({ children }: { children: ReactNode }) {
  return <StyleProvider cache={cache}>{children}</StyleProvider>;
}
