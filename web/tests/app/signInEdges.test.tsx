import { act, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useEffect } from 'react';
import { useNavigate } from 'react-router-dom';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { PASSWORD_CHANGE_DUE_KEY } from '../../src/shared/auth/passwordChangeDue';
import i18n from '../../src/shared/i18n';
import { useRoutedApi } from '../pages/routedApi';
import { staffToken } from '../tokens';
import { startConsole, watchForText } from './consoleStart';

// The whole console from its root, the frame and the password change as they are; only the start-up
// and sign-in pages stand in (the start-up page moves on at once, as with a healthy API).
vi.mock('../../src/shared/hooks/useWebSocket', () => ({ useWebSocket: vi.fn() }));
vi.mock('../../src/pages/startup/StartupPage', () => ({
  default: function StartupPage() {
    const navigate = useNavigate();
    useEffect(() => void navigate('/login', { replace: true }), [navigate]);
    return <p>page /startup</p>;
  },
}));
vi.mock('../../src/pages/auth/LoginPage', () => ({ default: () => <p>page /login</p> }));

const NOT_AUTHORIZED = 'У вас нет доступа к этому разделу.';
const FRAME_TITLE = 'ZUNO — панель клуба';
const FORCED_SUBTITLE = 'You must change your password before continuing';

describe('the first minutes of the console', () => {
  const server = useRoutedApi();
  beforeEach(async () => {
    await act(() => i18n.changeLanguage('ru'));
  });

  it('a first start at "/" shows the loading state, never the not-authorized page, on its way to sign-in', async () => {
    const sawNotAuthorized = watchForText(NOT_AUTHORIZED);
    const sawLoading = watchForText('Загрузка...');
    const trail = startConsole('/');
    await screen.findByText('page /login');
    expect(trail).toEqual(['POP /', 'REPLACE /startup', 'REPLACE /login']);
    expect(sawNotAuthorized()).toBe(false);
    expect(sawLoading()).toBe(true);
  });

  it.each([
    ['/', 'REPLACE /change-password'],
    ['/players', 'REPLACE /change-password'],
    ['/startup', 'REPLACE /change-password'],
    ['/change-password', 'POP /change-password'],
  ])(
    'with a password change due, a reload or a new start at %s goes to the forced change (%s) and never draws the frame',
    async (path, arrival) => {
      localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
      localStorage.setItem(PASSWORD_CHANGE_DUE_KEY, 'true');
      const sawFrame = watchForText(FRAME_TITLE);
      const trail = startConsole(path);
      await screen.findByText(FORCED_SUBTITLE);
      expect(screen.getByText('Security Notice')).toBeInTheDocument();
      expect(trail[trail.length - 1]).toBe(arrival);
      expect(sawFrame()).toBe(false);
      expect(server.sent).toEqual([]);
    },
  );

  it('the forced change signs out: the token and the due change are forgotten, and sign-in follows', async () => {
    localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
    localStorage.setItem(PASSWORD_CHANGE_DUE_KEY, 'true');
    const trail = startConsole('/');
    await screen.findByText(FORCED_SUBTITLE);
    await userEvent.click(screen.getByRole('button', { name: /Выйти/ }));
    await screen.findByText('page /login');
    expect(trail.slice(-3)).toEqual(['REPLACE /change-password', 'REPLACE /startup', 'REPLACE /login']);
    expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBeNull();
    expect(localStorage.getItem(PASSWORD_CHANGE_DUE_KEY)).toBeNull();
  });

  it('a server that takes nothing until the password is changed sends the signed-in user to the forced change', async () => {
    server.answerOthers(403, { detail: 'Password change required' });
    localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
    const trail = startConsole('/players');
    await screen.findByText(FORCED_SUBTITLE);
    expect(trail[trail.length - 1]).toBe('REPLACE /change-password');
    expect(localStorage.getItem(PASSWORD_CHANGE_DUE_KEY)).not.toBeNull();
  });

  it('another 403 leaves the user where they are', async () => {
    server.answerOthers(403, { detail: 'Insufficient role' });
    localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
    startConsole('/players');
    await screen.findByText(FRAME_TITLE);
    await waitFor(() => expect(server.sent.some((request) => request.path === '/players')).toBe(true));
    expect(screen.queryByText(FORCED_SUBTITLE)).toBeNull();
    expect(localStorage.getItem(PASSWORD_CHANGE_DUE_KEY)).toBeNull();
  });
});
