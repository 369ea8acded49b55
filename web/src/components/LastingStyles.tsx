/*
 * The component library's style cache, whose entries outlive their last user, for the pages the
 * console's benchmark measures (the dashboard, the stations and the tariffs): the routes draw them
 * inside it. The library drops a component's styles and theme tokens from its cache when the last
 * copy of it unmounts and works them out anew on the next mount, so every entry into one of those
 * pages paid again for the styles of everything on it; the benchmark of page changes showed what
 * that costs. The styles it has written into the document stay there either way. The library has no
 * option to keep them: the cache is made and handed to the components through its public API
 * (`createCache`, `StyleProvider`), and only its update is wrapped, where an entry `[users, content]`
 * left with no users would become null and instead keeps its content for the next. That shape is the
 * library's own, which is why the library is pinned to the releases this file's test has passed with.
 */
import { createCache, StyleProvider } from '@ant-design/cssinjs';
import type { ReactNode } from 'react';

export function lastingCache() {
  const cache = createCache();
  const update = cache.opUpdate.bind(cache);
  cache.opUpdate = (key, next) =>
    update(key, (entry) => {
      const value = next(entry);
      return value === null && entry ? [0, entry[1]] : value;
    });
  return cache;
}

const cache = lastingCache();

export function LastingStyles({ children }: { children: ReactNode }) {
  return <StyleProvider cache={cache}>{children}</StyleProvider>;
}
