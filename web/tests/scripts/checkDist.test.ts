import { mkdirSync, mkdtempSync, readFileSync, rmSync, unlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { checkDist, LIBRARY_NAMES, SCRIPT_NAMES } from '../../scripts/check-dist.mjs';

// The fixture's sources hold one request module, so its build has that module's script alone.
const BUILT = SCRIPT_NAMES.filter((name) => !name.endsWith('.service') || name === 'station.service');
const HASH = '-Ab3_x-9Z';

let root: string;
let dist: string;
let src: string;

function write(path: string, text: string) {
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, text);
}

function writeScript(name: string, hash = HASH) {
  const file = `${name}${hash}.js`;
  write(join(dist, 'assets/js', file), `export const x = 1;\n//# sourceMappingURL=${file}.map\n`);
  write(
    join(dist, 'assets/js', `${file}.map`),
    JSON.stringify({ version: 3, sources: ['../src/x.ts'], sourcesContent: ['export const x = 1;'], mappings: '' }),
  );
}

function writePage(entry = `/assets/js/index${HASH}.js`) {
  const preloads = LIBRARY_NAMES.map(
    (name) => `<link rel="modulepreload" crossorigin href="/assets/js/${name}${HASH}.js">`,
  );
  write(
    join(dist, 'index.html'),
    `<html><head><script type="module" crossorigin src="${entry}"></script>${preloads.join('')}` +
      `<link rel="stylesheet" crossorigin href="/assets/css/index${HASH}.css"></head><body><div id="root"></div></body></html>`,
  );
}

beforeEach(() => {
  root = mkdtempSync(join(tmpdir(), 'check-dist-'));
  dist = join(root, 'dist');
  src = join(root, 'src');
  write(join(src, 'services/station.service.ts'), '');
  for (const name of BUILT) writeScript(name);
  write(join(dist, `assets/css/index${HASH}.css`), 'body{}');
  writePage();
});

afterEach(() => rmSync(root, { recursive: true, force: true }));

describe('check-dist', () => {
  it('accepts a sound build; request modules not written yet need no chunk', () => {
    expect(checkDist(dist, src)).toEqual([]);
  });

  it.each([
    [
      'a hash part of 7 characters',
      () => writeScript('CashPage', '-Ab3_x-9'),
      ['unexpected file /assets/js/CashPage-Ab3_x-9.js', 'unexpected file /assets/js/CashPage-Ab3_x-9.js.map'],
    ],
    [
      'a helper chunk named after its module',
      () => writeScript('SubmitButton'),
      [`unexpected file /assets/js/SubmitButton${HASH}.js`, `unexpected file /assets/js/SubmitButton${HASH}.js.map`],
    ],
    ['a second entry script', () => writeScript('index', '-Zz9_y-8A'), ['expected one script named index, found 2']],
    [
      'a missing page script',
      () => unlinkSync(join(dist, `assets/js/LoginPage${HASH}.js`)),
      ['expected one script named LoginPage, found 0'],
    ],
    [
      'a missing request module chunk',
      () => unlinkSync(join(dist, `assets/js/station.service${HASH}.js`)),
      ['expected one script named station.service, found 0'],
    ],
    [
      'a script without its map',
      () => unlinkSync(join(dist, `assets/js/core${HASH}.js.map`)),
      [`/assets/js/core${HASH}.js has no source map`],
    ],
    [
      "a map without its sources' text",
      () => write(join(dist, `assets/js/event${HASH}.js.map`), '{"version":3,"sources":["a.ts"],"mappings":""}'),
      [`/assets/js/event${HASH}.js.map lacks the text of its sources`],
    ],
    [
      'a script naming its map by path',
      () => write(join(dist, `assets/js/core${HASH}.js`), `x\n//# sourceMappingURL=/assets/js/core${HASH}.js.map\n`),
      [`/assets/js/core${HASH}.js does not name its map by file name`],
    ],
    [
      'a second stylesheet',
      () => write(join(dist, 'assets/css/index-Qq1_Ww2-.css'), ''),
      ['expected one stylesheet, found 2'],
    ],
    [
      'a page that refers by a relative path',
      () => writePage(`assets/js/index${HASH}.js`),
      [
        `index.html refers to assets/js/index${HASH}.js, which is not an absolute path of a built file`,
        'index.html does not load the entry script as a module',
      ],
    ],
    [
      'a page that does not preload a library',
      () =>
        write(
          join(dist, 'index.html'),
          readFileSync(join(dist, 'index.html'), 'utf8').replace(
            /<link rel="modulepreload" crossorigin href="\/assets\/js\/antd-vendor[^>]*>/,
            '',
          ),
        ),
      ['index.html does not preload antd-vendor'],
    ],
  ])('reports %s', (_, breakIt, faults) => {
    breakIt();
    expect(checkDist(dist, src)).toEqual(faults);
  });
});
