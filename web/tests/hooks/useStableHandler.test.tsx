// @vitest-environment jsdom
import { renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useStableHandler } from '../../src/shared/hooks/useStableHandler';

describe('useStableHandler', () => {
  it('keeps one identity across draws and runs the latest draw’s handler with its arguments', () => {
    const { result, rerender } = renderHook(({ offset }) => useStableHandler((value: number) => value + offset), {
      initialProps: { offset: 1 },
    });
    const first = result.current;
    expect(first(10)).toBe(11);

    rerender({ offset: 5 });
    expect(result.current).toBe(first);
    expect(first(10)).toBe(15);
  });
});
