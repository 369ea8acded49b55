import { act, render, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useAuth as useAuthFromHooks } from '../../src/hooks/useAuth';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { AuthProvider, useAuth, type AuthContextValue } from '../../src/shared/auth';
import { quietRenderErrors } from '../quietRenderErrors';
import { secondsFromNow, staffToken, tokenWith } from '../tokens';

function renderAuth() {
  const seen: AuthContextValue[] = [];
  const { result } = renderHook(
    () => {
      const value = useAuth();
      seen.push(value);
      return value;
    },
    { wrapper: AuthProvider },
  );
  return { result, seen };
}

describe('AuthProvider', () => {
  quietRenderErrors();
  afterEach(() => vi.useRealTimers());

  it('starts uninitialised, then signs in with a valid stored token', () => {
    const token = staffToken();
    localStorage.setItem(TOKEN_STORAGE_KEY, token);
    const { result, seen } = renderAuth();
    expect(seen[0]).toMatchObject({ initialized: false, isAuthenticated: false });
    expect(result.current).toMatchObject({
      initialized: true,
      isAuthenticated: true,
      token,
      username: 'admin',
      roles: ['club_admin'],
      tenantId: 'club-1',
    });
  });

  it.each([
    ['59 s left', false, () => staffToken({ exp: secondsFromNow(59) })],
    ['61 s left', true, () => staffToken({ exp: secondsFromNow(61) })],
    ['no numeric exp', true, () => staffToken({ exp: 'soon' })],
    ['an undecodable token', false, () => 'not-a-token'],
  ])('a stored token with %s signs in and is kept: %s', (_, valid, makeToken) => {
    // The clock stands still, so that the seconds left are exact when the provider judges them.
    vi.useFakeTimers({ toFake: ['Date'], now: Date.UTC(2026, 5, 1) });
    const token = makeToken();
    localStorage.setItem(TOKEN_STORAGE_KEY, token);
    const { result } = renderAuth();
    expect(result.current.initialized).toBe(true);
    expect(result.current.isAuthenticated).toBe(valid);
    expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBe(valid ? token : null);
  });

  it.each([
    ['another role', { role: 'player' }, ['player']],
    ['no role', { role: undefined }, []],
    ['an empty role', { role: '' }, []],
  ])('a token with %s signs the user in with those roles', (_, claims, roles) => {
    localStorage.setItem(TOKEN_STORAGE_KEY, staffToken(claims));
    const { result } = renderAuth();
    expect(result.current).toMatchObject({ isAuthenticated: true, roles });
  });

  it('login stores and holds any token; one that does not decode is kept but not authenticated', () => {
    const { result } = renderAuth();
    const token = staffToken({ username: 'operator' });
    act(() => result.current.login(token));
    expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBe(token);
    expect(result.current).toMatchObject({ isAuthenticated: true, token, username: 'operator' });

    act(() => result.current.login('garbage'));
    expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBe('garbage');
    expect(result.current).toMatchObject({ isAuthenticated: false, token: undefined, roles: [] });
  });

  it('an expired token given to login keeps its claims but does not count as signed in', () => {
    const { result } = renderAuth();
    act(() => result.current.login(tokenWith({ username: 'late', tenant_id: 'club-2', exp: secondsFromNow(-5) })));
    expect(result.current).toMatchObject({
      isAuthenticated: false,
      token: undefined,
      username: 'late',
      tenantId: 'club-2',
    });
  });

  it('logout forgets the token locally', () => {
    localStorage.setItem(TOKEN_STORAGE_KEY, staffToken());
    const { result } = renderAuth();
    act(() => result.current.logout());
    expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBeNull();
    expect(result.current).toMatchObject({ isAuthenticated: false, token: undefined, username: undefined, roles: [] });
  });

  it('useAuth outside the provider throws, also through its re-export', () => {
    function Orphan() {
      useAuthFromHooks();
      return null;
    }
    expect(() => render(<Orphan />)).toThrow('useAuth must be used within AuthProvider');
  });
});
