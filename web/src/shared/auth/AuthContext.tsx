import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { TOKEN_STORAGE_KEY } from '../api';
import { decodeToken, isTokenExpired } from './token';

export interface AuthContextValue {
  initialized: boolean;
  isAuthenticated: boolean;
  token?: string;
  username?: string;
  roles: string[];
  tenantId?: string;
  login: (token: string) => void;
  logout: () => void;
}

const AuthContext = createContext<AuthContextValue | undefined>(undefined);

/** Holds the one signed-in user of the console, represented only by the access token. */
export function AuthProvider({ children }: { children: ReactNode }) {
  const [heldToken, setHeldToken] = useState<string | null>(null);
  const [initialized, setInitialized] = useState(false);

  // The stored token is looked at once, right after the first render, so that the console shows its
  // loading state until then.
  useEffect(() => {
    const stored = localStorage.getItem(TOKEN_STORAGE_KEY);
    if (stored !== null) {
      if (isTokenExpired(stored)) localStorage.removeItem(TOKEN_STORAGE_KEY);
      // eslint-disable-next-line react-hooks/set-state-in-effect -- the one-time look described above
      else setHeldToken(stored);
    }
    setInitialized(true);
  }, []);

  const login = useCallback((token: string) => {
    localStorage.setItem(TOKEN_STORAGE_KEY, token);
    setHeldToken(token);
  }, []);

  const logout = useCallback(() => {
    localStorage.removeItem(TOKEN_STORAGE_KEY);
    setHeldToken(null);
  }, []);

  // Expiry is judged only when the token changes: a token that runs out while the console is
  // open stays signed in until the server answers 401.
  const value = useMemo<AuthContextValue>(() => {
    const payload = heldToken === null ? null : decodeToken(heldToken);
    const isAuthenticated = heldToken !== null && payload !== null && !isTokenExpired(heldToken);
    return {
      initialized,
      isAuthenticated,
      token: isAuthenticated ? (heldToken ?? undefined) : undefined,
      username: payload?.username,
      roles: payload?.role ? [payload.role] : [],
      tenantId: payload?.tenant_id,
      login,
      logout,
    };
  }, [heldToken, initialized, login, logout]);

  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth(): AuthContextValue {
  const value = useContext(AuthContext);
  if (value === undefined) throw new Error('useAuth must be used within AuthProvider');
  return value;
}
