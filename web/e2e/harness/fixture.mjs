// One stand-in club server and one static server of the built console per test file; a fresh
// browser context and fresh server state for every test.
import { existsSync } from 'node:fs';
import { after, afterEach, before, beforeEach } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from './browser.mjs';
import { startClubServer } from './clubServer.mjs';
import { serveConsole } from './staticServer.mjs';

// ZUNO_E2E_DIST points a run at a build of its own (vite build --outDir ...).
const DIST = process.env.ZUNO_E2E_DIST ?? fileURLToPath(new URL('../../../dist/', import.meta.url));

/** Demo accounts of the stand-in club server (tools/club-server/src/state/seed.ts). */
export const ACCOUNTS = {
  admin: { email: 'admin@zuno.club', password: 'ZunoAdmin2026', username: 'admin' },
  forcedChange: { email: 'newstaff@zuno.club', password: 'ChangeMe2026', username: 'newstaff' },
};

export function useConsole() {
  const env = {};
  before(async () => {
    if (!existsSync(`${DIST}index.html`)) throw new Error(`no built console in ${DIST}: run "npm run build" first`);
    env.console = await serveConsole(DIST);
    env.club = await startClubServer();
    env.chromium = await launchBrowser();
  });
  after(async () => {
    await env.chromium?.close();
    await env.club?.stop();
    await env.console?.close();
  });
  beforeEach(async () => {
    await env.club.control('/reset');
    env.context = await env.chromium.openContext();
    env.page = env.context.page;
    env.url = (path) => `${env.console.origin}${path}`;
    env.signInAtFrame = async (account) => {
      await env.page.goto(env.url('/login'));
      await signIn(env.page, account);
      await env.page.waitForURL(env.url('/'));
    };
    /**
     * Signs the club's admin in, opens `path` (the frame's own page, '/', is where signing in
     * lands) and waits for each of `shown` in turn: the page's heading, its first row.
     */
    env.openSignedIn = async (path, ...shown) => {
      await env.signInAtFrame(ACCOUNTS.admin);
      if (path !== '/') await env.page.goto(env.url(path));
      for (const locator of shown) await locator.waitFor();
    };
  });
  afterEach(async () => {
    await env.context?.close();
  });
  return env;
}

/** Fills the sign-in form and submits it. */
export async function signIn(page, { email, password }, buttonName = 'Войти') {
  await page.locator('#login_email').fill(email);
  await page.locator('#login_password').fill(password);
  await page.getByRole('button', { name: buttonName }).click();
}
