import { act, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Outlet } from 'react-router-dom';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { useWebSocket } from '../../src/shared/hooks/useWebSocket';
import i18n from '../../src/shared/i18n';
import { staffToken } from '../tokens';
import { startConsole } from './consoleStart';

// The root's rules are under test, not the pages it moves between: each stands in with its name.
vi.mock('../../src/shared/hooks/useWebSocket', () => ({ useWebSocket: vi.fn() }));
vi.mock('../../src/app/Shell', () => ({ Shell: () => <Outlet /> }));
vi.mock('../../src/pages/startup/StartupPage', () => ({ default: () => <p>page /startup</p> }));
vi.mock('../../src/pages/auth/LoginPage', () => ({ default: () => <p>page /login</p> }));
vi.mock('../../src/pages/auth/ChangePasswordPage', () => ({ default: () => <p>page /change-password</p> }));
vi.mock('../../src/pages/players/PlayersPage', () => ({ default: () => <p>page /players</p> }));
vi.mock('../../src/pages/stations/StationsPage', () => ({ default: () => <p>page /stations</p> }));
vi.mock('../../src/pages/dashboard/DashboardPage', () => ({ default: () => <p>page /</p> }));

function start(path: string, signedIn: boolean) {
  if (signedIn) localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
  return startConsole(path);
}

describe('App', () => {
  beforeEach(async () => {
    await act(() => i18n.changeLanguage('ru'));
    vi.mocked(useWebSocket).mockClear();
  });

  it.each([
    ['signed out at "/"', '/', false, ['POP /', 'REPLACE /startup']],
    ['signed out at a frame page', '/players', false, ['POP /players', 'PUSH /startup']],
    ['signed out at an unknown path', '/sessions/old', false, ['POP /sessions/old', 'PUSH /startup']],
    ['signed out at the password change', '/change-password', false, ['POP /change-password']],
    ['signed out at sign-in', '/login', false, ['POP /login']],
    ['signed in at start-up', '/startup', true, ['POP /startup', 'REPLACE /']],
    ['signed in at sign-in', '/login', true, ['POP /login']],
    ['signed in at a frame page', '/players', true, ['POP /players']],
    [
      'signed in at the pending-stations address',
      '/stations/pending',
      true,
      ['POP /stations/pending', 'REPLACE /stations?status=pending'],
    ],
  ])('%s (%s, signed in: %s): %j', async (_case, path, signedIn, expected) => {
    const trail = start(path, signedIn);
    const end = expected[expected.length - 1].split(' ')[1].split('?')[0];
    await screen.findByText(`page ${end}`);
    expect(trail).toEqual(expected);
  });

  it.each([
    ['/', ['POP /', 'REPLACE /startup']],
    ['/players', ['POP /players', 'PUSH /startup']],
  ])(
    'a signed-in user without a staff role signs out from the not-authorized page at %s: %j',
    async (path, expected) => {
      localStorage.setItem(TOKEN_STORAGE_KEY, staffToken({ role: 'player' }));
      const trail = start(path, false);
      await screen.findByText('У вас нет доступа к этому разделу.');
      expect(screen.getByRole('button', { name: 'На главную' })).toBeInTheDocument();
      await userEvent.click(screen.getByRole('button', { name: /Выйти/ }));
      await screen.findByText('page /startup');
      expect(trail).toEqual(expected);
      expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBeNull();
    },
  );

  it.each([
    ['/players', true],
    ['/', true],
    ['/login', false],
    ['/change-password', false],
    // Public paths are matched as prefixes.
    ['/login/again', false],
  ])('at %s the push channel is enabled: %s', async (path, enabled) => {
    start(path, true);
    // The last one is no route of its own: the not-found page inside the frame.
    await screen.findByText(/^page |^Страница не найдена$/);
    expect(vi.mocked(useWebSocket).mock.lastCall).toEqual([{ enabled }]);
  });
});
