// A stored token the club server refuses, in Chromium (figures only; see
// scripts/bench-refused-sign-in, which runs this in a network of its own: the stand-in takes the
// port the built console talks to). Each run signs the club's admin in, has the stand-in revoke
// the token and loads the console again; it prints one JSON line: the time from that load's
// first document to the sign-in heading on the page that follows, and the timeline between them.
import { fileURLToPath } from 'node:url';
import { launchBrowser } from '../e2e/harness/browser.mjs';
import { startClubServer } from '../e2e/harness/clubServer.mjs';
import { ACCOUNTS, signIn } from '../e2e/harness/fixture.mjs';
import { serveConsole } from '../e2e/harness/staticServer.mjs';

const DIST = fileURLToPath(new URL('../../dist/', import.meta.url));
const SIGN_IN_HEADING = 'Панель управления клубом';
const HEADING_TIMEOUT_MS = 60_000;

// Installed into every document of the run before its own scripts (so it closes over nothing but
// its argument). sessionStorage outlives the move from one document to the next in the tab: the
// first document's time origin is the zero of every mark.
function timeline(heading) {
  const KEY = '__benchTimeline';
  const stored = JSON.parse(sessionStorage.getItem(KEY) ?? 'null');
  const run = stored ?? { origin: performance.timeOrigin, marks: [] };
  const mark = (what) => {
    run.marks.push([what, Math.round(performance.timeOrigin + performance.now() - run.origin)]);
    sessionStorage.setItem(KEY, JSON.stringify(run));
  };
  mark(`document ${location.pathname}`);
  const open = XMLHttpRequest.prototype.open;
  let requested = false;
  XMLHttpRequest.prototype.open = function (...args) {
    if (!requested) mark('first request');
    requested = true;
    return open.apply(this, args);
  };
  const seen = new Set();
  const watched = {
    notice: () => document.querySelector('.ant-message-notice'),
    heading: () => [...document.querySelectorAll('h2')].find((h) => h.textContent === heading),
  };
  new MutationObserver(() => {
    for (const [what, shown] of Object.entries(watched))
      if (!seen.has(what) && shown()) {
        seen.add(what);
        mark(what);
      }
  }).observe(document, { childList: true, subtree: true });
}

async function oneRun(chromium, club, origin) {
  await club.control('/reset');
  const { page, close } = await chromium.openContext();
  try {
    await page.goto(`${origin}/login`);
    await signIn(page, ACCOUNTS.admin);
    await page.getByRole('heading', { name: 'Панель управления', exact: true }).waitFor();
    await club.control('/revoke');
    await page.addInitScript(timeline, SIGN_IN_HEADING);
    await page.reload();
    await page.getByRole('heading', { name: SIGN_IN_HEADING }).waitFor({ timeout: HEADING_TIMEOUT_MS });
    const { marks } = await page.evaluate(() => JSON.parse(sessionStorage.getItem('__benchTimeline')));
    return { heading: marks.findLast(([what]) => what === 'heading')[1], marks };
  } finally {
    await close();
  }
}

const runs = Number(process.argv[2] ?? 5);
const served = await serveConsole(DIST);
const club = await startClubServer();
const chromium = await launchBrowser();
try {
  for (let run = 0; run < runs; run++)
    process.stdout.write(`${JSON.stringify(await oneRun(chromium, club, served.origin))}\n`);
} finally {
  await chromium.close();
  await club.stop();
  await served.close();
}
