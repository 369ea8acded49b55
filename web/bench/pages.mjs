// The two pages the bench drives the same way: the console as built, inside its signed-in frame,
// and the baseline page of the same build. Each reaches its dashboard, station list and group list
// through a click and leaves them through the browser's history.

const menuItem = (page, label) => page.locator('.ant-menu-item').filter({ hasText: label });

async function chooseFilter(page, label) {
  await page
    .locator('.ant-select')
    .filter({ has: page.getByLabel('Status filter') })
    .click();
  const option = page.locator(`.ant-select-item-option[title="${label}"]`);
  await option.waitFor();
  return option;
}

export const consolePage = {
  name: 'console',
  // Any path the route table does not know shows the frame's not-found page, which the baseline
  // shows between its pages too.
  open: (page, origin) => page.goto(`${origin}/bench-idle`).then(() => menuItem(page, 'Дашборд').waitFor()),
  dashboardLink: (page) => menuItem(page, 'Дашборд'),
  stationsLink: (page) => menuItem(page, 'Станции'),
  groupsLink: (page) => menuItem(page, 'Группы ПК'),
  tariffsLink: (page) => menuItem(page, 'Тарифы'),
  // The dashboard's own 30-second poll: nothing to do but wait for it.
  poll: async () => undefined,
  chooseFilter,
};

export const baselinePage = {
  name: 'baseline',
  open: (page, origin) =>
    page.goto(`${origin}/bench/baseline.html?view=idle`).then(() => page.locator('a[data-view]').first().waitFor()),
  dashboardLink: (page) => page.locator('a[data-view="dashboard"]'),
  stationsLink: (page) => page.locator('a[data-view="stations"]'),
  groupsLink: (page) => page.locator('a[data-view="groups"]'),
  poll: (page) => page.evaluate(() => window.baselineRefresh()),
  chooseFilter,
};
