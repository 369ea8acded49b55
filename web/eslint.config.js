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
    files: ['src/pages/**/*.{ts,tsx}'],
    rules: { 'no-restricted-imports': ['error', { patterns: [OTHER_PAGE] }] },
  },
  {
    files: ['src/shared/**/*.{ts,tsx}'],
    rules: { 'no-restricted-imports': ['error', { patterns: [PAGE, serviceExcept()] }] },
  },
  {
    // The one exception: the push-channel hook lives among the shared hooks and feeds the cache
    // from the connection service, under the keys of the entities it writes, all of which live
    // among the request modules.
    files: ['src/shared/hooks/useWebSocket.ts'],
    rules: {
      'no-restricted-imports': [
        'error',
        { patterns: [PAGE, serviceExcept('(websocket\\.service|(station|sessions|reservations)\\.keys)')] },
      ],
    },
  },
  {
    files: ['**/*.{js,mjs}'],
    extends: [js.configs.recommended],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
);
