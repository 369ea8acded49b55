#!/usr/bin/env node
// Checks the built console against the layout the shell's content table relies on: the one page,
// one stylesheet, exactly the expected scripts with content-hash names, a source map with the
// sources' text beside every script, and absolute paths in the page. Exits 1 listing every fault.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const webDir = join(dirname(fileURLToPath(import.meta.url)), '..');

/** The names of the scripts a build holds, each once with its content hash. */
export const SCRIPT_NAMES = [
  'index',
  'react-vendor',
  'antd-vendor',
  'query-vendor',
  'i18n-vendor',
  'utils-vendor',
  'AnalyticsPage',
  'BarMenuPage',
  'CashPage',
  'ChangePasswordPage',
  'DashboardPage',
  'GamesPage',
  'LoginPage',
  'MembershipsPage',
  'NewSessionPage',
  'NotFoundPage',
  'PCGroupsPage',
  'PlayersPage',
  'ReservationsPage',
  'SessionsPage',
  'SettingsPage',
  'StartupPage',
  'StationsPage',
  'TariffsPage',
  'pcgroups.service',
  'players.service',
  'reservations.service',
  'sessions.service',
  'station.service',
  'core',
  'event',
  'relativeTime',
];
export const LIBRARY_NAMES = SCRIPT_NAMES.filter((name) => name.endsWith('-vendor'));
// A request module gets its chunk once it is written; until then no page can load it.
const expectedNames = (sourceDir) =>
  SCRIPT_NAMES.filter((name) => !name.endsWith('.service') || existsSync(join(sourceDir, 'services', `${name}.ts`)));
const HASH_PART = '-[A-Za-z0-9_-]{8}';
const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

const SCRIPT = new RegExp(`^assets/js/(${SCRIPT_NAMES.map(escape).join('|')})${HASH_PART}\\.js$`);
const SCRIPT_MAP = new RegExp(`^assets/js/(${SCRIPT_NAMES.map(escape).join('|')})${HASH_PART}\\.js\\.map$`);
const STYLESHEET = new RegExp(`^assets/css/index${HASH_PART}\\.css$`);

function listFiles(root, dir = root) {
  return readdirSync(dir).flatMap((entry) => {
    const path = join(dir, entry);
    return statSync(path).isDirectory() ? listFiles(root, path) : [relative(root, path).split(sep).join('/')];
  });
}

/** The layout faults of the build in distDir, for the console sources in sourceDir; none when it is sound. */
export function checkDist(distDir, sourceDir = join(webDir, 'src')) {
  const faults = [];
  if (!existsSync(join(distDir, 'index.html'))) return [`no built console at ${distDir}`];
  const files = listFiles(distDir);
  const scripts = files.filter((file) => SCRIPT.test(file));
  const stylesheets = files.filter((file) => STYLESHEET.test(file));

  for (const file of files) {
    if (file !== 'index.html' && !SCRIPT.test(file) && !SCRIPT_MAP.test(file) && !STYLESHEET.test(file)) {
      faults.push(`unexpected file /${file}`);
    }
  }
  if (stylesheets.length !== 1) faults.push(`expected one stylesheet, found ${stylesheets.length}`);
  for (const name of expectedNames(sourceDir)) {
    const count = scripts.filter((file) => SCRIPT.exec(file)[1] === name).length;
    if (count !== 1) faults.push(`expected one script named ${name}, found ${count}`);
  }

  for (const script of scripts) {
    const fileName = script.slice('assets/js/'.length);
    const mapPath = join(distDir, `${script}.map`);
    if (!existsSync(mapPath)) {
      faults.push(`/${script} has no source map`);
      continue;
    }
    const lastLine = readFileSync(join(distDir, script), 'utf8').trimEnd().split('\n').pop();
    if (lastLine !== `//# sourceMappingURL=${fileName}.map`)
      faults.push(`/${script} does not name its map by file name`);
    const map = JSON.parse(readFileSync(mapPath, 'utf8'));
    const content = map.sourcesContent ?? [];
    if (
      map.sources.length === 0 ||
      content.length !== map.sources.length ||
      content.some((text) => typeof text !== 'string')
    ) {
      faults.push(`/${script}.map lacks the text of its sources`);
    }
  }

  const page = readFileSync(join(distDir, 'index.html'), 'utf8');
  const references = [...page.matchAll(/\s(?:src|href)="([^"]*)"/g)].map((match) => match[1]);
  for (const reference of references) {
    if (!reference.startsWith('/') || !files.includes(reference.slice(1))) {
      faults.push(`index.html refers to ${reference}, which is not an absolute path of a built file`);
    }
  }
  const entry = scripts.find((file) => SCRIPT.exec(file)[1] === 'index');
  if (entry && !page.includes(`<script type="module" crossorigin src="/${entry}"></script>`)) {
    faults.push('index.html does not load the entry script as a module');
  }
  if (stylesheets.length === 1 && !page.includes(`<link rel="stylesheet" crossorigin href="/${stylesheets[0]}">`)) {
    faults.push('index.html does not link the stylesheet');
  }
  for (const name of LIBRARY_NAMES) {
    const library = scripts.find((file) => SCRIPT.exec(file)[1] === name);
    if (library && !page.includes(`<link rel="modulepreload" crossorigin href="/${library}">`)) {
      faults.push(`index.html does not preload ${name}`);
    }
  }
  return faults;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const distDir = process.argv[2] ?? join(webDir, '..', 'dist');
  const faults = checkDist(distDir);
  if (faults.length > 0) {
    console.error(`The built console in ${distDir} breaks its layout:\n  ${faults.join('\n  ')}`);
    process.exit(1);
  }
  console.log(`The built console in ${distDir} has the expected layout.`);
}
