import { renderHook, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useRowsInSteps } from '../../src/pages/tariffs/useRowsInSteps';

const list = (length: number, from = 0) => Array.from({ length }, (_, index) => `row-${from + index}`);

describe('useRowsInSteps', () => {
  it('gives a short list whole at once', () => {
    const rows = list(12);
    expect(renderHook(() => useRowsInSteps(rows)).result.current).toBe(rows);
  });

  it('gives a long list its first rows at once and all of them in order in later draws', async () => {
    const rows = list(1000);
    const { result } = renderHook(() => useRowsInSteps(rows));
    expect(result.current).toEqual(rows.slice(0, result.current.length));
    expect(result.current.length).toBeGreaterThan(0);
    expect(result.current.length).toBeLessThan(100);
    await waitFor(() => expect(result.current).toBe(rows));
  });

  it('keeps every row shown when the list is loaded again, longer or changed', async () => {
    const { result, rerender } = renderHook(({ rows }) => useRowsInSteps(rows), { initialProps: { rows: list(500) } });
    await waitFor(() => expect(result.current).toHaveLength(500));
    const reloaded = [...list(499, 1), 'row-new', 'row-newer'];
    rerender({ rows: reloaded });
    expect(result.current).toBe(reloaded);
  });
});
