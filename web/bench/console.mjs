// The club floor at scale (figures only; nothing here passes or fails). Builds the console with
// the baseline page beside it, seeds the stand-in club server with large floors and, in Debian's
// Chromium, times the dashboard and the station list against the baseline, on the paths staff take
// between them, with the main thread's own figures for each step; then the tariffs page with a long
// price list. See scripts/bench-console.
import { spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { launchBrowser } from '../e2e/harness/browser.mjs';
import { ACCOUNTS, signIn } from '../e2e/harness/fixture.mjs';
import { serveConsole } from '../e2e/harness/staticServer.mjs';
import { instrument } from './instrument.mjs';
import { baselinePage, consolePage } from './pages.mjs';

const WEB = fileURLToPath(new URL('..', import.meta.url));
const REPO = fileURLToPath(new URL('../..', import.meta.url));
const BUILD = `${REPO}build-console-bench`;
const GROUPS = 10;
// Pushes come only when the bench makes them; sign-in outlasts the longest run.
const STAND_IN_ARGS = ['--control-port', '0', '--push-interval', '3600000', '--token-lifetime', '86400'];

// [step, label, time shown]: the time until the page settled (ms), or until the frame that first
// showed what the step waits for was drawn (shownMs).
const MEASURES = [
  ['dashboardEnter', 'dashboard: enter', 'ms'],
  ['dashboardLeave', 'dashboard: leave', 'ms'],
  ['dashboardPush', 'dashboard: pushed update', 'ms'],
  ['dashboardPoll', 'dashboard: polling refresh', 'ms'],
  ['dashboardToStations', 'dashboard → stations: 1st row', 'shownMs'],
  ['dashboardToGroups', 'dashboard → groups: 1st row', 'shownMs'],
  ['stationsEnter', 'stations page: 1st row', 'shownMs'],
  ['stationsEnter', 'stations page: enter', 'ms'],
  ['stationsFilter', 'stations page: filter change', 'ms'],
  ['stationsPage', 'stations page: page change', 'ms'],
];

// Chromium's own main-thread figures (its Performance domain, in seconds since the page opened).
const COSTS = [
  ['TaskDuration', 'task'],
  ['ScriptDuration', 'script'],
  ['RecalcStyleDuration', 'style'],
  ['LayoutDuration', 'layout'],
];

function options() {
  const { values, positionals } = parseArgs({
    allowPositionals: true,
    options: {
      sizes: { type: 'string', default: '100,300,1000' },
      tariffs: { type: 'string', default: '1000' },
    },
  });
  const runs = Number(positionals[0] ?? 5);
  const sizes = values.sizes.split(',').map(Number);
  const tariffs = Number(values.tariffs);
  if (
    !Number.isInteger(runs) ||
    runs < 1 ||
    !sizes.every((size) => Number.isInteger(size) && size >= 10) ||
    !Number.isInteger(tariffs) ||
    tariffs < 0
  ) {
    throw new Error(
      'usage: scripts/bench-console [RUNS] [--sizes 100,300,1000] [--tariffs 1000]' +
        '  (RUNS at least 1, sizes at least 10, tariffs 0 for none)',
    );
  }
  return { runs, sizes, tariffs };
}

/** The stand-in on free ports; its API port is known only once it listens. */
async function startStandIn() {
  const child = spawn(process.execPath, ['--import', 'tsx', 'src/main.ts', '--port', '0', ...STAND_IN_ARGS], {
    cwd: `${REPO}tools/club-server`,
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const origins = {};
  for await (const line of createInterface({ input: child.stdout })) {
    const [, kind, origin] = /^(club server|test control) listening on (\S+)/.exec(line) ?? [];
    if (kind) origins[kind] = origin;
    if (origins['club server'] && origins['test control']) break;
  }
  if (!origins['test control']) throw new Error('the stand-in club server did not start');
  child.stdout.resume();
  const control = async (action, body) => {
    const reply = await fetch(`${origins['test control']}${action}`, { method: 'POST', body: JSON.stringify(body) });
    if (!reply.ok) throw new Error(`control ${action} answered ${reply.status}`);
  };
  const stop = async () => {
    if (child.exitCode !== null) return;
    child.kill('SIGTERM');
    await once(child, 'exit');
  };
  return { api: origins['club server'], control, stop };
}

function buildWithBaseline(api) {
  console.log(`building the console and the baseline page into ${BUILD} ...`);
  const env = { ...process.env, VITE_API_BASE_URL: `${api}/api/v1`, VITE_API_HEALTH_URL: `${api}/health` };
  const build = spawnSync('npx', ['vite', 'build', '--config', 'bench/vite.config.ts'], {
    cwd: WEB,
    env,
    encoding: 'utf8',
  });
  if (build.status !== 0) throw new Error(`the build failed:\n${build.stdout}\n${build.stderr}`);
}

async function mainThreadTotals(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  const byName = new Map(metrics.map(({ name, value }) => [name, value]));
  return COSTS.map(([name]) => byName.get(name) * 1000);
}

/**
 * Times one step: from its start until the page has settled, until what it waits for was first
 * drawn, and the main thread's task, script, style and layout time over the step (to its settling).
 */
async function measure({ page, cdp }, from, predicate, argument, act) {
  await page.evaluate(([until, value]) => window.__bench.arm(until, value), [predicate, argument]);
  const before = await mainThreadTotals(cdp);
  await act();
  const figures = await page.evaluate(
    ([start, until, value]) => window.__bench.settled(start, until, value),
    [from, predicate, argument],
  );
  const after = await mainThreadTotals(cdp);
  return { ...figures, costs: after.map((total, index) => total - before[index]) };
}

/**
 * Times a click on the control with the pointer brought over it first, as a user's hand comes to
 * rest before clicking: what leaving the last control and entering this one does (the library's
 * hover states) is not the click's work.
 */
async function measureClick(tab, control, predicate, argument) {
  await control.hover();
  return measure(tab, 'click', predicate, argument, () => control.click());
}

const back = (page, steps) =>
  page.evaluate((count) => {
    window.__bench.mark();
    window.history.go(-count);
  }, steps);

const backToNeutral = (tab, steps) => measure(tab, 'call', 'none', undefined, () => back(tab.page, steps));

/**
 * One visit of each page, in the order staff use them, from the neutral page and back to it each
 * time; returns each measure's figures. The floor is entered three times: to be measured and left
 * through the browser's history, then left by the side menu for the stations page and for another
 * page, as staff leave it.
 */
async function visit(tab, target, size, pushAll) {
  const { page } = tab;
  const figures = {};
  const enterDashboard = () => measureClick(tab, target.dashboardLink(page), 'tiles', size);
  figures.dashboardEnter = await enterDashboard();
  figures.dashboardPush = await measure(tab, 'message', 'any', undefined, pushAll);
  figures.dashboardPoll = await measure(tab, 'reply', 'any', undefined, () => target.poll(page));
  figures.dashboardLeave = await backToNeutral(tab, 1);
  figures.stationsEnter = await measureClick(tab, target.stationsLink(page), 'firstRow');
  figures.stationsPage = await measureClick(tab, page.locator('#root .ant-pagination-item-2'), 'page', 2);
  const online = await target.chooseFilter(page, 'Online');
  figures.stationsFilter = await measureClick(tab, online, 'status', 'Online');
  await backToNeutral(tab, 2);
  await enterDashboard();
  figures.dashboardToStations = await measureClick(tab, target.stationsLink(page), 'firstRow');
  await backToNeutral(tab, 2);
  await enterDashboard();
  figures.dashboardToGroups = await measureClick(tab, target.groupsLink(page), 'firstRow');
  await backToNeutral(tab, 2);
  return figures;
}

/** The price list is one page: it is entered from the neutral page (the console's alone, the baseline has none). */
async function visitTariffs(tab) {
  const figures = await measureClick(tab, consolePage.tariffsLink(tab.page), 'firstRow');
  await backToNeutral(tab, 1);
  return figures;
}

const median = (values) => {
  const sorted = values.toSorted((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const pad = (text, width) => String(text).padStart(width);
/** The medians of a step's main-thread times over the runs, in the columns of COSTS. */
const costColumns = (steps) =>
  COSTS.map((_, index) => pad(median(steps.map((step) => step.costs[index])).toFixed(0), 7)).join('');

function report(results, runs, tariffCount, tariffVisits) {
  const costHeads = (page) => COSTS.map(([, head]) => pad(head, 7)).join('') + `  (${page})`;
  console.log(
    `\nTime of each step, ms (median of ${runs} runs; a busy machine gives noisy figures): until the page has` +
      "\nsettled, or, for a 1st row, until the frame that first showed it was drawn; then the main thread's" +
      "\ntime over the step (until it settled), from Chromium's own figures, for the console and the baseline\n",
  );
  console.log(
    `${pad('stations', 8)}  ${'measure'.padEnd(32)}${pad('console', 9)}${pad('baseline', 10)}${pad('ratio', 8)}  ` +
      `${costHeads('console')}  ${costHeads('baseline')}`,
  );
  for (const [size, byPage] of results) {
    for (const [key, label, time] of MEASURES) {
      const ours = median(byPage.console.map((figures) => figures[key][time]));
      const floor = median(byPage.baseline.map((figures) => figures[key][time]));
      const ratio = floor > 0 ? (ours / floor).toFixed(2) : '—';
      const costs = (page) =>
        costColumns(byPage[page].map((figures) => figures[key])).padEnd(COSTS.length * 7 + page.length + 4);
      console.log(
        `${pad(size, 8)}  ${label.padEnd(32)}${pad(ours.toFixed(0), 9)}${pad(floor.toFixed(0), 10)}${pad(ratio, 8)}  ` +
          `${costs('console')}  ${costs('baseline')}`,
      );
    }
  }
  console.log(
    "\nThe stations page's 1st row from the dashboard against from the neutral page (median of the runs' ratios)\n",
  );
  console.log(`${pad('stations', 8)}  ${pad('console', 9)}${pad('baseline', 10)}`);
  for (const [size, byPage] of results) {
    const slowdown = (page) =>
      median(byPage[page].map((figures) => figures.dashboardToStations.shownMs / figures.stationsEnter.shownMs));
    console.log(
      `${pad(size, 8)}  ${pad(slowdown('console').toFixed(2), 9)}${pad(slowdown('baseline').toFixed(2), 10)}`,
    );
  }
  if (tariffVisits.length > 0) {
    console.log(
      `\nThe tariffs page with ${tariffCount} tariffs, all on its one page, from the neutral page (console alone),` +
        '\nbeside the stations page with as many stations, ms (median)\n',
    );
    console.log(`${'measure'.padEnd(42)}${pad('console', 9)}  ${COSTS.map(([, head]) => pad(head, 7)).join('')}`);
    const stations = results.get(tariffCount)?.console.map((figures) => figures.stationsEnter);
    for (const [label, steps, time] of [
      ['tariffs page: 1st row', tariffVisits, 'shownMs'],
      ['tariffs page: enter', tariffVisits, 'ms'],
      [`stations page: 1st row (${tariffCount} stations)`, stations, 'shownMs'],
      [`stations page: enter (${tariffCount} stations)`, stations, 'ms'],
    ]) {
      if (!steps) continue;
      const ms = median(steps.map((step) => step[time]));
      console.log(`${label.padEnd(42)}${pad(ms.toFixed(0), 9)}  ${costColumns(steps)}`);
    }
  }
  console.log('\nMain-thread long tasks of the dashboard refreshes, ms (median)\n');
  console.log(`${pad('stations', 8)}  ${'refresh'.padEnd(32)}${pad('console', 9)}${pad('baseline', 10)}`);
  for (const [size, byPage] of results) {
    for (const [key, label] of [
      ['dashboardPush', 'pushed update'],
      ['dashboardPoll', 'polling refresh'],
    ]) {
      const longTasks = (page) => median(byPage[page].map((figures) => figures[key].longTaskMs)).toFixed(0);
      console.log(
        `${pad(size, 8)}  ${label.padEnd(32)}${pad(longTasks('console'), 9)}${pad(longTasks('baseline'), 10)}`,
      );
    }
  }
}

async function main() {
  const { runs, sizes, tariffs } = options();
  const standIn = await startStandIn();
  let site;
  let chromium;
  let browser;
  try {
    buildWithBaseline(standIn.api);
    site = await serveConsole(BUILD);
    chromium = await launchBrowser();
    browser = await chromium.openContext();
    const { page } = browser;
    await browser.context.addInitScript(instrument);
    await page.goto(`${site.origin}/login`);
    await signIn(page, ACCOUNTS.admin);
    await page.waitForURL(`${site.origin}/`);
    console.log(`${await page.evaluate(() => navigator.userAgent)}`);
    // Each page in a tab of its own, signed in through the same storage, so that their visits can
    // take turns: a machine whose load drifts during a run then weighs on both alike.
    const tabs = new Map();
    for (const [target, tab] of [
      [consolePage, page],
      [baselinePage, await browser.context.newPage()],
    ]) {
      const cdp = await browser.context.newCDPSession(tab);
      await cdp.send('Performance.enable');
      tabs.set(target, { page: tab, cdp });
    }

    const results = new Map();
    let shift = 0;
    for (const size of sizes) {
      await standIn.control('/floor', { stations: size, groups: GROUPS, shift });
      const pushAll = () => standIn.control('/floor', { stations: size, groups: GROUPS, shift: ++shift });
      const byPage = { console: [], baseline: [] };
      for (const [target, tab] of tabs) {
        await tab.page.bringToFront();
        await target.open(tab.page, site.origin);
      }
      // The first visit loads the page's scripts and fills the caches; it is not counted.
      for (let run = 0; run <= runs; run += 1) {
        for (const [target, tab] of tabs) {
          // A tab in the background has its frames and timers held back.
          await tab.page.bringToFront();
          const figures = await visit(tab, target, size, pushAll);
          if (run > 0) byPage[target.name].push(figures);
          process.stdout.write('.');
        }
      }
      results.set(size, byPage);
    }
    const tariffVisits = [];
    if (tariffs > 0) {
      await standIn.control('/tariffs', { tariffs });
      const tab = tabs.get(consolePage);
      await tab.page.bringToFront();
      for (let run = 0; run <= runs; run += 1) {
        const figures = await visitTariffs(tab);
        if (run > 0) tariffVisits.push(figures);
        process.stdout.write('.');
      }
    }
    report(results, runs, tariffs, tariffVisits);
  } finally {
    await browser?.close();
    await chromium?.close();
    await site?.close();
    await standIn.stop();
  }
}

await main();
