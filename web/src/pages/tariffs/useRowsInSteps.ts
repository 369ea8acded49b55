import { startTransition, useEffect, useState } from 'react';
import { afterNextPaint } from '../../shared/afterNextPaint';

// About a screenful, drawn at once.
const FIRST_ROWS = 30;

/**
 * The first rows of a long list at once and the rest in steps, each a draw of its own after the
 * page has shown the last: a list of a thousand rows on one page would otherwise hold the page
 * until all of it is styled and laid out. Each step doubles the rows, as each draws the table's
 * rows so far again. Rows once shown stay shown when the list is loaded again.
 */
export function useRowsInSteps<Row>(rows: Row[]): Row[] {
  const [count, setCount] = useState(FIRST_ROWS);
  const complete = count >= rows.length;
  useEffect(() => {
    if (complete) return;
    // So that each step is painted before the next is drawn.
    return afterNextPaint(() => startTransition(() => setCount((shown) => shown * 2)));
  }, [complete, count]);
  return complete ? rows : rows.slice(0, count);
}
