import { StyleProvider } from '@ant-design/cssinjs';
import { render } from '@testing-library/react';
import { Tag } from 'antd';
import { describe, expect, it } from 'vitest';
import { lastingCache } from '../../src/components/LastingStyles';

type Cache = ReturnType<typeof lastingCache>;
const entries = (cache: Cache) => new Map(cache.cache);

describe('lastingCache', () => {
  it("keeps a component's worked-out styles after its last copy unmounts, and hands the same ones to the next", () => {
    const cache = lastingCache();
    const tag = () => (
      <StyleProvider cache={cache}>
        <Tag>PC-01</Tag>
      </StyleProvider>
    );
    const first = render(tag());
    const mounted = entries(cache);
    expect(mounted.size).toBeGreaterThan(0);
    expect([...mounted.values()].every(([users]) => users > 0)).toBe(true);

    first.unmount();
    const left = entries(cache);
    expect([...left.keys()]).toEqual([...mounted.keys()]);
    expect([...left.values()].every(([users]) => users === 0)).toBe(true);

    render(tag());
    for (const [key, [users, content]] of entries(cache)) {
      expect(users, key).toBeGreaterThan(0);
      expect(content, key).toBe(mounted.get(key)![1]);
    }
  });
});
