import { act, render, renderHook, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes, useLocation, useNavigationType } from 'react-router-dom';
import { beforeEach, describe, expect, it } from 'vitest';
import { ProtectedRoute } from '../../src/components/ProtectedRoute';
import { useRoleGuard } from '../../src/hooks/useRoleGuard';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { AuthProvider } from '../../src/shared/auth';
import i18n from '../../src/shared/i18n';
import { staffToken } from '../tokens';

const STAFF = ['club_admin', 'club_operator', 'club_manager'];

function signInAs(role: string | undefined) {
  localStorage.setItem(TOKEN_STORAGE_KEY, staffToken({ role }));
}

describe('useRoleGuard', () => {
  const wrapper = ({ children }: { children: ReactNode }) => <AuthProvider>{children}</AuthProvider>;

  it.each([
    ['signed out', null, [], false],
    ['signed out', null, 'club_admin', false],
    ['any signed-in user with no role required', 'player', [], true],
    ['a single role turned into a list', 'club_admin', 'club_admin', true],
    ['a role outside the list', 'club_operator', ['club_admin', 'club_manager'], false],
    ['one of the staff roles', 'club_manager', STAFF, true],
    ['a player against the staff roles', 'player', STAFF, false],
    ['a token without a role, nothing required', undefined, [], true],
    ['a token without a role against the staff roles', undefined, STAFF, false],
  ] as const)('%s: role %s, required %j → allowed %s', async (_case, role, required, allowed) => {
    if (role !== null) signInAs(role);
    const { result } = renderHook(() => useRoleGuard(required as string | string[]), { wrapper });
    await waitFor(() => expect(result.current.allowed).toBe(allowed));
    expect(result.current.roles).toEqual(role ? [role] : []);
  });
});

/** Shows the path and how the router got there. */
function Where() {
  const { pathname } = useLocation();
  return <p data-testid="where">{`${useNavigationType()} ${pathname}`}</p>;
}

function renderGuarded(path: string) {
  return render(
    <AuthProvider>
      <MemoryRouter initialEntries={[path]} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
        <Routes>
          <Route
            path="*"
            element={
              <>
                <ProtectedRoute roles={STAFF}>
                  <p>frame</p>
                </ProtectedRoute>
                <Where />
              </>
            }
          />
        </Routes>
      </MemoryRouter>
    </AuthProvider>,
  );
}

describe('ProtectedRoute', () => {
  beforeEach(async () => {
    await act(() => i18n.changeLanguage('ru'));
  });

  it('shows its children to a user with one of the roles', async () => {
    signInAs('club_operator');
    renderGuarded('/stations');
    expect(await screen.findByText('frame')).toBeInTheDocument();
    expect(screen.queryByText('У вас нет доступа к этому разделу.')).not.toBeInTheDocument();
  });

  it('shows the 403 result in place of its children to anyone else; its button goes to "/" as a new entry', async () => {
    signInAs('player');
    renderGuarded('/stations');
    expect(await screen.findByText('У вас нет доступа к этому разделу.')).toBeInTheDocument();
    expect(screen.getByText('Обратитесь к администратору для получения доступа.')).toBeInTheDocument();
    expect(screen.queryByText('frame')).not.toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'На главную' }));
    expect(screen.getByTestId('where')).toHaveTextContent('PUSH /');
    expect(screen.getByText('У вас нет доступа к этому разделу.')).toBeInTheDocument();
  });

  it('follows the language', async () => {
    signInAs('player');
    renderGuarded('/');
    await screen.findByText('У вас нет доступа к этому разделу.');
    await act(() => i18n.changeLanguage('en'));
    expect(screen.getByText('You do not have access to this section.')).toBeInTheDocument();
    expect(screen.getByText('Contact your administrator if you need access.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Go to dashboard' })).toBeInTheDocument();
  });
});
