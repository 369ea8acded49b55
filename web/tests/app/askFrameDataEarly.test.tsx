import { QueryClient } from '@tanstack/react-query';
import { act, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { askFrameDataEarly } from '../../src/app/askFrameDataEarly';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { PASSWORD_CHANGE_DUE_KEY } from '../../src/shared/auth/passwordChangeDue';
import i18n from '../../src/shared/i18n';
import { currentPath, loadPageAt } from '../../src/shared/pageLocation';
import { useRoutedApi } from '../pages/routedApi';
import { staffToken } from '../tokens';
import { consoleQueryClient, startConsole, watchForText } from './consoleStart';

vi.mock('../../src/shared/hooks/useWebSocket', () => ({ useWebSocket: vi.fn() }));
vi.mock('../../src/shared/pageLocation', () => ({
  currentPath: vi.fn(() => '/'),
  loadPageAt: vi.fn(),
  reloadPage: vi.fn(),
}));

const pendingOrdersAsked = (sent: { path: string; query: string }[]) =>
  sent.filter((request) => request.path === '/orders' && request.query.includes('status=pending')).length;

// The last case signs the console out for good, as the page load it asks for never comes.
describe('the frame data asked for at the start', () => {
  const server = useRoutedApi();
  // A case that starts elsewhere leaves the next at the frame's own path, whatever its outcome.
  afterEach(() => void vi.mocked(currentPath).mockReturnValue('/'));

  it.each([
    ['no stored sign-in', () => undefined, '/'],
    ['an expired one', () => localStorage.setItem(TOKEN_STORAGE_KEY, staffToken({ exp: 1 })), '/'],
    [
      'a due password change',
      () => {
        localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
        localStorage.setItem(PASSWORD_CHANGE_DUE_KEY, 'true');
      },
      '/',
    ],
    ['a public page', () => localStorage.setItem(TOKEN_STORAGE_KEY, staffToken()), '/login'],
  ])('is not asked for with %s', async (_, store, path) => {
    store();
    vi.mocked(currentPath).mockReturnValue(path);
    askFrameDataEarly(consoleQueryClient());
    await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
    expect(server.sent).toEqual([]);
  });

  it('goes out before the frame draws, and the side menu takes the answer as its own', async () => {
    await act(() => i18n.changeLanguage('ru'));
    server.answerOthers(200, []);
    localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
    const client = consoleQueryClient();
    askFrameDataEarly(client);
    await waitFor(() => expect(pendingOrdersAsked(server.sent)).toBe(1));
    startConsole('/', client);
    await screen.findByText('Станции');
    expect(pendingOrdersAsked(server.sent)).toBe(1);
  });

  it('refused before the stored sign-in is read: the loading state stays until the sign-in page, with no stop on the way', async () => {
    await act(() => i18n.changeLanguage('ru'));
    server.answerOthers(401, { detail: 'Could not validate credentials' });
    localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
    // The console's own cache asks a failed load again; a refusal of the early request is final.
    askFrameDataEarly(new QueryClient({ defaultOptions: { queries: { retry: 1, retryDelay: 0 } } }));
    await waitFor(() => expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBeNull());
    const sawOtherScreens = [watchForText('Нет станций'), watchForText('У вас нет доступа')];
    const trail = startConsole('/');
    await screen.findByText('Сессия истекла. Требуется вход.');
    await waitFor(() => expect(loadPageAt).toHaveBeenCalledWith('/login'));
    expect(loadPageAt).toHaveBeenCalledTimes(1);
    expect(screen.getByText('Загрузка...')).toBeInTheDocument();
    expect(trail).toEqual(['POP /']);
    expect(sawOtherScreens.map((seen) => seen())).toEqual([false, false]);
    expect(pendingOrdersAsked(server.sent)).toBe(1);
  });
});
