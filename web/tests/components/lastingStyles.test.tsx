import { createCache, StyleProvider, type Transformer } from '@ant-design/cssinjs';
import { render } from '@testing-library/react';
import { ConfigProvider, Tag, theme } from 'antd';
import { describe, expect, it } from 'vitest';
import { lastingCache } from '../../src/components/LastingStyles';

/**
 * A tag drawn, gone, and drawn again under one cache, counting what the library works out for it
 * where its public hooks show it: the theme's tokens through the theme's algorithm, the component's
 * styles through a transformer of the style provider.
 */
function drawnAgain(cache: ReturnType<typeof createCache>) {
  const worked = { tokens: 0, styles: 0 };
  const algorithm: typeof theme.defaultAlgorithm = (seed) => {
    worked.tokens++;
    return theme.defaultAlgorithm(seed);
  };
  const counting: Transformer = {
    visit: (style) => {
      worked.styles++;
      return style;
    },
  };
  const head = document.createElement('div');
  const draw = () =>
    render(
      <StyleProvider cache={cache} container={head} transformers={[counting]}>
        <ConfigProvider theme={{ algorithm }}>
          <Tag>PC-01</Tag>
        </ConfigProvider>
      </StyleProvider>,
    );
  const rules = () => [...head.querySelectorAll('style')].map((style) => style.textContent).join('\n');

  draw().unmount();
  const first = { ...worked };
  const rulesLeft = rules();
  for (let mount = 0; mount < 2; mount++) draw().unmount();
  draw();
  return {
    first,
    again: { tokens: worked.tokens - first.tokens, styles: worked.styles - first.styles },
    rulesLeft,
    rules: rules(),
  };
}

describe('lastingCache', () => {
  it("keeps a component's worked-out styles after its last copy unmounts, and hands them to the next", () => {
    const lasting = drawnAgain(lastingCache());
    expect(lasting.first.tokens).toBeGreaterThan(0);
    expect(lasting.first.styles).toBeGreaterThan(0);
    expect(lasting.again).toEqual({ tokens: 0, styles: 0 });
    expect(lasting.rulesLeft).toContain('.ant-tag');
    expect(lasting.rules).toContain('.ant-tag');

    // The same steps under a cache of the library's own work everything out again: what the counts see.
    const library = drawnAgain(createCache());
    expect(library.again.tokens).toBeGreaterThan(0);
    expect(library.again.styles).toBeGreaterThan(0);
  });
});
