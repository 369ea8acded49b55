import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

// Layer boundaries of the console. A page folder reaches the rest of the console two levels up
// (../../shared, ../../services, ...); one level up is another page.
const OTHER_PAGE = {
  regex: '^\\.\\./(?!\\.\\./)|(^|/)pages(/|$)',
  message: 'A page imports no other page; what two pages share belongs in shared/ or components/.',
};
const PAGE = { regex: '(^|/)pages(/|$)', message: 'shared/ imports no page.' };
const serviceExcept = (allowed) => ({
  regex: allowed ? `(^|/)services/(?!${allowed}$)` : '(^|/)services(/|$)',
  message: 'shared/ imports nothing from services/.',
});
// The plain copies of the library's components serve only the lists the console's benchmark found
// slow with the library's own (components/plain/README.md), and their single style anchors are
// drawn by PlainStyles alone.
const MEASURED_LISTS = [
  'src/pages/stations/StationTable.tsx',
  'src/pages/stations/stationFormat.ts',
  'src/pages/tariffs/TariffsPage.tsx',
  'src/pages/tariffs/tariffColumns.tsx',
  'src/pages/dashboard/StationMap.tsx',
  'src/pages/dashboard/tileGrid.ts',
];
const PLAIN = {
  regex: '(^|/)components/plain(/|$)|^\\./plain(/|$)',
  message: 'Only the stations table, the tariffs table and the floor map draw the plain copies.',
};
const styleAnchors = (from) => ({
  regex: from,
  importNamePattern: '^(?!PlainStyles$).*Styles$',
  message: 'Draw <PlainStyles />; the single style anchors are drawn by it alone.',
});
const restrict = (...patterns) => ({ 'no-restricted-imports': ['error', { patterns }] });

export default tseslint.config(
  { ignores: ['node_modules', '../dist'] },
  {
    files: ['**/*.{ts,tsx}'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    languageOptions: { ecmaVersion: 2022, globals: globals.browser },
  },
  {
    // Tests call hooks inside the testing library's render helpers, which the hook rules cannot see.
    files: ['src/**/*.{ts,tsx}'],
    plugins: { 'react-hooks': reactHooks },
    rules: reactHooks.configs.recommended.rules,
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['src/components/plain/**'],
    rules: restrict(PLAIN),
  },
  {
    files: ['src/pages/**/*.{ts,tsx}'],
    rules: restrict(OTHER_PAGE, PLAIN),
  },
  {
    files: MEASURED_LISTS,
    rules: restrict(OTHER_PAGE, styleAnchors('(^|/)components/plain/')),
  },
  {
    files: ['src/components/plain/**/*.{ts,tsx}'],
    ignores: ['src/components/plain/PlainStyles.tsx'],
    rules: restrict(styleAnchors('^\\./')),
  },
  {
    files: ['src/shared/**/*.{ts,tsx}'],
    rules: restrict(PAGE, serviceExcept(), PLAIN),
  },
  {
    // The one exception: the push-channel hook lives among the shared hooks and feeds the cache
    // from the connection service, under the keys of the entities it writes, all of which live
    // among the request modules.
    files: ['src/shared/hooks/useWebSocket.ts'],
    rules: restrict(PAGE, serviceExcept('(websocket\\.service|(station|sessions|reservations)\\.keys)'), PLAIN),
  },
  {
    files: ['**/*.{js,mjs}'],
    extends: [js.configs.recommended],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
);
