import react from '@vitejs/plugin-react';
import { readdirSync, readFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import type { GetModuleInfo } from 'rollup';
import { defineConfig, type Plugin } from 'vite';
import type { TestProjectConfiguration } from 'vitest/config';
import { consoleConfig } from './src/shared/consoleConfig';
import { contentSecurityPolicy } from './src/shared/contentPolicy';

// The shell compiles the built files into its content table and serves them from the root of its
// own origin. The file layout is fixed: the page, one stylesheet, the entry script, one script per
// library, one per page, the shared request modules and the page side of the shell bridge, each
// named after what it holds plus a content hash. Nothing else may appear among the scripts.

const nodeModule = (packages: string) => new RegExp(`[\\\\/]node_modules[\\\\/](${packages})[\\\\/]`);

// A library module goes to the first chunk whose test it passes.
const libraryChunks: [name: string, test: RegExp][] = [
  ['relativeTime', /[\\/]node_modules[\\/]dayjs[\\/]esm[\\/]plugin[\\/]relativeTime[\\/]/],
  // The interop helpers for script-form modules such as React's, which every page loads anyway.
  ['react-vendor', /^\0commonjsHelpers/],
  ['react-vendor', nodeModule('react|react-dom|react-router|react-router-dom|@remix-run|scheduler')],
  ['query-vendor', nodeModule('@tanstack')],
  [
    'i18n-vendor',
    nodeModule('i18next|react-i18next|i18next-browser-languagedetector|html-parse-stringify|void-elements'),
  ],
  ['utils-vendor', nodeModule('axios|dayjs|jose')],
  // Everything else from the libraries is the component library and its helpers.
  ['antd-vendor', /[\\/]node_modules[\\/]/],
];

// Pages get a chunk of their own anyway, each loaded on first use and named after its component.
const pageComponent = /[\\/]src[\\/]pages[\\/].+Page\.tsx$/;

// The page side of the shell bridge and the request modules that pages share keep a chunk of their
// own, named after the module, however many scripts use them; an entity's query options join its
// request module. The frame's own modules (the push channel, the orders the side menu counts) are
// part of the entry, and so are the cache keys they name (the *.keys modules): a request module's
// chunk needs the entry's shared client, so the entry must not need that chunk back.
const namedSourceModule =
  /[\\/]src[\\/](?:shared[\\/]bridge[\\/](core|event)|services[\\/](pcgroups|players|reservations|sessions|station)\.(?:service|queries))\.ts$/;

/**
 * Any other console module that more than one script needs joins the entry, so that pages never
 * share helper chunks named after some helper.
 */
function sourceChunk(id: string, getModuleInfo: GetModuleInfo): string | undefined {
  // The page's script, the start-up module and Vite's own helpers make up the entry.
  if (id.startsWith('\0vite/') || /[\\/](index\.html|src[\\/]main\.tsx)$/.test(id)) return 'index';
  const named = namedSourceModule.exec(id);
  if (named) return named[1] ?? `${named[2]}.service`;
  if (!/[\\/]src[\\/]/.test(id) || pageComponent.test(id)) return undefined;
  const info = getModuleInfo(id);
  return info !== null && info.importers.length + info.dynamicImporters.length > 1 ? 'index' : undefined;
}

function chunkFor(id: string, { getModuleInfo }: { getModuleInfo: GetModuleInfo }): string | undefined {
  return libraryChunks.find(([, test]) => test.test(id))?.[0] ?? sourceChunk(id, getModuleInfo);
}

const hashedScript = 'assets/js/[name]-[hash].js';

/**
 * The built page carries its content policy as the first element of its head, so that it governs
 * everything the page loads, wherever the page is served from: the shell's own scheme as well as a
 * plain web server. The development server is left without it, as its own inline scripts and
 * socket would be refused.
 */
function contentPolicyMeta(): Plugin {
  let policy = '';
  return {
    name: 'zuno-content-policy',
    apply: 'build',
    configResolved: ({ env }) => {
      policy = contentSecurityPolicy(consoleConfig(env));
    },
    transformIndexHtml: () => [
      {
        tag: 'meta',
        attrs: { 'http-equiv': 'Content-Security-Policy', content: policy },
        injectTo: 'head-prepend',
      },
    ],
  };
}

// A file that replaces modules (vi.mock) gets modules of its own. The others share their modules
// with the files before them in the same worker, which spares each the import of the component
// library and the set-up, most of a small file's time; setup.ts leaves no timers, spies or globals
// of a file to the next. The files are read only when the tests run.
function testProjects(): TestProjectConfiguration[] {
  const testFiles = ['tests/**/*.test.{ts,tsx}'];
  const folder = new URL('tests/', import.meta.url);
  const mocking = readdirSync(folder, { recursive: true, encoding: 'utf8' })
    .filter((file) => /\.test\.tsx?$/.test(file) && /\bvi\.mock\(/.test(readFileSync(new URL(file, folder), 'utf8')))
    .map((file) => `tests/${file}`);
  return [
    { extends: true, test: { name: 'own modules', include: mocking } },
    { extends: true, test: { name: 'shared modules', include: testFiles, exclude: mocking, isolate: false } },
  ];
}

export default defineConfig({
  base: '/',
  plugins: [react(), contentPolicyMeta()],
  resolve: {
    // The date library's module form, so that its relative-time plugin can live in a chunk of its
    // own without a cycle through shared interop helpers.
    alias: [{ find: /^dayjs(?=\/|$)/, replacement: 'dayjs/esm' }],
  },
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    sourcemap: true,
    // The scripts are read from the program's memory, never downloaded, and each library keeps its
    // one script (the layout above): the component library's is larger than a web page would want.
    chunkSizeWarningLimit: 1500,
    rollupOptions: {
      output: {
        entryFileNames: hashedScript,
        chunkFileNames: hashedScript,
        assetFileNames: (asset) =>
          asset.names.some((name) => name.endsWith('.css'))
            ? 'assets/css/[name]-[hash][extname]'
            : 'assets/[name]-[hash][extname]',
        manualChunks: chunkFor,
      },
    },
  },
  test: {
    environment: 'jsdom',
    setupFiles: ['tests/setup.ts', 'tests/libraryStyles.tsx'],
    // One test file per core: the main process idles while the files run, and the default of one
    // worker fewer than the cores leaves a two-core machine running one file at a time.
    maxWorkers: availableParallelism(),
    // Typing into forms of the component library is slow on a small CI machine; the shared
    // clean-up after each test (unmounting a page, destroying toasts) is too, under load.
    testTimeout: 60_000,
    hookTimeout: 60_000,
    projects: process.env.VITEST ? testProjects() : [],
  },
});
