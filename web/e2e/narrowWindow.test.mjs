import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ACCOUNTS, useConsole } from './harness/fixture.mjs';

// The narrowest window that keeps the side menu open: the content area is at its narrowest there,
// and the tables of these pages are wider than their cards.
const NARROW = { width: 992, height: 800 };
const PAGES_WITH_ROW_BUTTONS = ['/stations', '/players', '/games', '/tariffs', '/bar', '/reservations', '/memberships'];

/**
 * Where the first row's first button of each table on the page stands: inside its card and its
 * table's scroll area, and not covered by the cells scrolling under it.
 */
const firstRowButtons = (page) =>
  page.locator('.ant-table-wrapper').evaluateAll((tables) =>
    tables
      .filter((table) => table.querySelector('tr.ant-table-row') && table.getClientRects().length > 0)
      .map((table) => {
        const button = table.querySelector('tr.ant-table-row td:last-child button');
        const box = button.getBoundingClientRect();
        const within = (outer) => {
          const edge = outer.getBoundingClientRect();
          return box.left >= edge.left && box.right <= edge.right;
        };
        const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        return {
          inCard: within(table.closest('.ant-card')),
          inScrollArea: within(table.querySelector('.ant-table-content')),
          uncovered: button.contains(hit),
        };
      }),
  );

/** Whether each money figure of the page's cards shows its "₸" on the figure's own line. */
const moneyOnOneLine = (page) =>
  page.locator('.ant-statistic-content').evaluateAll((figures) =>
    figures
      .filter((figure) => figure.querySelector('.ant-statistic-content-suffix')?.textContent === '₸')
      .map((figure) => {
        const value = figure.querySelector('.ant-statistic-content-value').getBoundingClientRect();
        const unit = figure.querySelector('.ant-statistic-content-suffix').getBoundingClientRect();
        return unit.top < value.bottom;
      }),
  );

describe('a window 992 px wide', () => {
  const env = useConsole();

  test("keeps each table's row buttons in sight at the table's right edge", async () => {
    const { page } = env;
    await env.signInAtFrame(ACCOUNTS.admin);
    await page.setViewportSize(NARROW);
    for (const path of PAGES_WITH_ROW_BUTTONS) {
      await page.goto(env.url(path));
      await page.locator('tr.ant-table-row').first().waitFor();
      const buttons = await firstRowButtons(page);
      assert.ok(buttons.length > 0, path);
      for (const button of buttons) {
        assert.deepEqual({ path, ...button }, { path, inCard: true, inScrollArea: true, uncovered: true });
      }
    }
  });

  test('never puts "₸" on a line of its own in the figure cards', async () => {
    const { page } = env;
    await env.signInAtFrame(ACCOUNTS.admin);
    await page.setViewportSize(NARROW);
    for (const path of ['/', '/players', '/analytics', '/bar']) {
      await page.goto(env.url(path));
      await page.locator('.ant-statistic-content-suffix').first().waitFor();
      const lines = await moneyOnOneLine(page);
      assert.ok(lines.length > 0, path);
      assert.deepEqual({ path, lines }, { path, lines: lines.map(() => true) });
    }
  });
});
