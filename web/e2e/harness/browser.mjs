// Debian's Chromium through playwright-core: headless and nothing fetched from the network on its
// own. One browser per test file, and a fresh context for every test: a context keeps its cookies,
// storage and cache to itself, so that no stored token or language leaks between tests, without
// paying for a browser start per test.
import { chromium } from 'playwright-core';

const CHROMIUM = '/usr/bin/chromium';
const ACTION_TIMEOUT_MS = 15_000;
const LAUNCH_TIMEOUT_MS = 60_000;

const FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/** Starts the browser; resolves with an opener of fresh contexts and a close operation. */
export async function launchBrowser() {
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: FLAGS,
    timeout: LAUNCH_TIMEOUT_MS,
  });

  /** Opens a context of its own; resolves with its page and a close operation. */
  const openContext = async () => {
    const context = await browser.newContext({ locale: 'ru-RU', viewport: { width: 1280, height: 800 } });
    context.setDefaultTimeout(ACTION_TIMEOUT_MS);
    context.setDefaultNavigationTimeout(ACTION_TIMEOUT_MS);
    const page = await context.newPage();
    return { context, page, close: () => context.close().catch(() => undefined) };
  };

  return { openContext, close: () => browser.close().catch(() => undefined) };
}
