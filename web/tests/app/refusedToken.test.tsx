import { act, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import i18n from '../../src/shared/i18n';
import { loadPageAt } from '../../src/shared/pageLocation';
import { useRoutedApi } from '../pages/routedApi';
import { staffToken } from '../tokens';
import { startConsole, watchForText } from './consoleStart';

// The console signs out for good here, as the page load it asks for never comes: a file of its own.
vi.mock('../../src/shared/hooks/useWebSocket', () => ({ useWebSocket: vi.fn() }));
vi.mock('../../src/shared/pageLocation', () => ({
  currentPath: vi.fn(() => '/'),
  loadPageAt: vi.fn(),
  reloadPage: vi.fn(),
}));

describe('a stored token the server refuses', () => {
  const server = useRoutedApi();

  it('gives the notice and the loading state until the sign-in page is loaded, never an empty club', async () => {
    await act(() => i18n.changeLanguage('ru'));
    server.answerOthers(401, { detail: 'Could not validate credentials' });
    localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
    const sawEmptyClub = watchForText('Нет станций');
    startConsole('/');
    await screen.findByText('Сессия истекла. Требуется вход.');
    await waitFor(() => expect(loadPageAt).toHaveBeenCalledWith('/login'));
    expect(loadPageAt).toHaveBeenCalledTimes(1);
    expect(screen.getByText('Загрузка...')).toBeInTheDocument();
    expect(sawEmptyClub()).toBe(false);
    expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBeNull();
  });
});
