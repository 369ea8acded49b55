// The club floor at scale (figures only; nothing here passes or fails). Builds the console with
// the baseline page beside it, seeds the stand-in club server with large floors and, in Debian's
// Chromium, times the dashboard and the station list against the baseline. See scripts/bench-console.
import { spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { openBrowser } from '../e2e/harness/browser.mjs';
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

const MEASURES = [
  ['dashboardEnter', 'dashboard: enter'],
  ['dashboardLeave', 'dashboard: leave'],
  ['dashboardPush', 'dashboard: pushed update'],
  ['dashboardPoll', 'dashboard: polling refresh'],
  ['stationsEnter', 'stations page: enter'],
  ['stationsFilter', 'stations page: filter change'],
  ['stationsPage', 'stations page: page change'],
];

function options() {
  const { values, positionals } = parseArgs({
    allowPositionals: true,
    options: { sizes: { type: 'string', default: '100,300,1000' } },
  });
  const runs = Number(positionals[0] ?? 5);
  const sizes = values.sizes.split(',').map(Number);
  if (!Number.isInteger(runs) || runs < 1 || !sizes.every((size) => Number.isInteger(size) && size >= 10)) {
    throw new Error('usage: scripts/bench-console [RUNS] [--sizes 100,300,1000]  (RUNS at least 1, sizes at least 10)');
  }
  return { runs, sizes };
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

async function measure(page, from, predicate, argument, act) {
  await page.evaluate(() => window.__bench.arm());
  await act();
  return page.evaluate(
    ([start, until, value]) => window.__bench.settled(start, until, value),
    [from, predicate, argument],
  );
}

/**
 * Times a click on the control with the pointer brought over it first, as a user's hand comes to
 * rest before clicking: what leaving the last control and entering this one does (the library's
 * hover states) is not the click's work.
 */
async function measureClick(page, control, predicate, argument) {
  await control.hover();
  return measure(page, 'click', predicate, argument, () => control.click());
}

const back = (page, steps) =>
  page.evaluate((count) => {
    window.__bench.mark();
    window.history.go(-count);
  }, steps);

/** One visit of each page, in the order staff use them; returns each measure's figures. */
async function visit(page, target, size, pushAll) {
  const figures = {};
  figures.dashboardEnter = await measureClick(page, target.dashboardLink(page), 'tiles', size);
  figures.dashboardPush = await measure(page, 'message', 'any', undefined, pushAll);
  figures.dashboardPoll = await measure(page, 'reply', 'any', undefined, () => target.poll(page));
  figures.dashboardLeave = await measure(page, 'call', 'none', undefined, () => back(page, 1));
  figures.stationsEnter = await measureClick(page, target.stationsLink(page), 'rows', 10);
  figures.stationsPage = await measureClick(page, page.locator('#root .ant-pagination-item-2'), 'page', 2);
  const online = await target.chooseFilter(page, 'Online');
  figures.stationsFilter = await measureClick(page, online, 'status', 'Online');
  await measure(page, 'call', 'none', undefined, () => back(page, 2));
  return figures;
}

const median = (values) => {
  const sorted = values.toSorted((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function report(results, runs) {
  const pad = (text, width) => String(text).padStart(width);
  console.log(`\nTime until the page has settled, ms (median of ${runs} runs; a busy machine gives noisy figures)\n`);
  console.log(
    `${pad('stations', 8)}  ${'measure'.padEnd(30)}${pad('console', 9)}${pad('baseline', 10)}${pad('ratio', 8)}`,
  );
  for (const [size, byPage] of results) {
    for (const [key, label] of MEASURES) {
      const ours = median(byPage.console.map((figures) => figures[key].ms));
      const floor = median(byPage.baseline.map((figures) => figures[key].ms));
      const ratio = floor > 0 ? (ours / floor).toFixed(2) : '—';
      console.log(
        `${pad(size, 8)}  ${label.padEnd(30)}${pad(ours.toFixed(0), 9)}${pad(floor.toFixed(0), 10)}${pad(ratio, 8)}`,
      );
    }
  }
  console.log('\nMain-thread long tasks of the dashboard refreshes, ms (median)\n');
  console.log(`${pad('stations', 8)}  ${'refresh'.padEnd(30)}${pad('console', 9)}${pad('baseline', 10)}`);
  for (const [size, byPage] of results) {
    for (const [key, label] of [
      ['dashboardPush', 'pushed update'],
      ['dashboardPoll', 'polling refresh'],
    ]) {
      const longTasks = (page) => median(byPage[page].map((figures) => figures[key].longTaskMs)).toFixed(0);
      console.log(
        `${pad(size, 8)}  ${label.padEnd(30)}${pad(longTasks('console'), 9)}${pad(longTasks('baseline'), 10)}`,
      );
    }
  }
}

async function main() {
  const { runs, sizes } = options();
  const standIn = await startStandIn();
  let site;
  let browser;
  try {
    buildWithBaseline(standIn.api);
    site = await serveConsole(BUILD);
    browser = await openBrowser();
    const { page } = browser;
    await browser.context.addInitScript(instrument);
    await page.goto(`${site.origin}/login`);
    await signIn(page, ACCOUNTS.admin);
    await page.waitForURL(`${site.origin}/`);
    console.log(`${await page.evaluate(() => navigator.userAgent)}`);
    // Each page in a tab of its own, signed in through the same storage, so that their visits can
    // take turns: a machine whose load drifts during a run then weighs on both alike.
    const tabs = new Map([
      [consolePage, page],
      [baselinePage, await browser.context.newPage()],
    ]);

    const results = new Map();
    let shift = 0;
    for (const size of sizes) {
      await standIn.control('/floor', { stations: size, groups: GROUPS, shift });
      const pushAll = () => standIn.control('/floor', { stations: size, groups: GROUPS, shift: ++shift });
      const byPage = { console: [], baseline: [] };
      for (const [target, tab] of tabs) {
        await tab.bringToFront();
        await target.open(tab, site.origin);
      }
      // The first visit loads the page's scripts and fills the caches; it is not counted.
      for (let run = 0; run <= runs; run += 1) {
        for (const [target, tab] of tabs) {
          // A tab in the background has its frames and timers held back.
          await tab.bringToFront();
          const figures = await visit(tab, target, size, pushAll);
          if (run > 0) byPage[target.name].push(figures);
          process.stdout.write('.');
        }
      }
      results.set(size, byPage);
    }
    report(results, runs);
  } finally {
    await browser?.close();
    await site?.close();
    await standIn.stop();
  }
}

await main();
