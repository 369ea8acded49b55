import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { TOKEN_STORAGE_KEY } from '../api';
import { PASSWORD_CHANGE_DUE_EVENT, rememberPasswordChangeDue } from './passwordChangeDue';
import { readStoredSignIn } from './storedSignIn';
import { decodeToken, isTokenExpired } from './token';

export interface AuthContextValue {
  initialized: boolean;
  isAuthenticated: boolean;
  token?: string;
  username?: string;
  roles: string[];
  tenantId?: string;
  /** The signed-in user must change the password before anything else. */
  mustChangePassword: boolean;
  login: (token: string, mustChangePassword?: boolean) => void;
  /** The password has been changed: the console is open again. */
  passwordChanged: () => void;
  logout: () => void;
}

const AuthContext = createContext<AuthContextValue | undefined>(undefined);

/** Holds the one signed-in user of the console, represented only by the access token. */
export function AuthProvider({ children }: { children: ReactNode }) {
  const [heldToken, setHeldToken] = useState<string | null>(null);
  const [changeDue, setChangeDue] = useState(false);
  const [initialized, setInitialized] = useState(false);

  // The stored token is looked at once, right after the first render, so that the console shows its
  // loading state until then. A due password change means nothing without the token it came with.
  useEffect(() => {
    const stored = readStoredSignIn();
    if (stored !== null) {
      // eslint-disable-next-line react-hooks/set-state-in-effect -- the one-time look described above
      setHeldToken(stored.token);
      setChangeDue(stored.changeDue);
    } else {
      localStorage.removeItem(TOKEN_STORAGE_KEY);
      rememberPasswordChangeDue(false);
    }
    setInitialized(true);
  }, []);

  // The shared client hears the server refuse a request until the password is changed.
  useEffect(() => {
    const due = () => setChangeDue(true);
    window.addEventListener(PASSWORD_CHANGE_DUE_EVENT, due);
    return () => window.removeEventListener(PASSWORD_CHANGE_DUE_EVENT, due);
  }, []);

  const login = useCallback((token: string, mustChangePassword = false) => {
    localStorage.setItem(TOKEN_STORAGE_KEY, token);
    rememberPasswordChangeDue(mustChangePassword);
    setHeldToken(token);
    setChangeDue(mustChangePassword);
  }, []);

  const passwordChanged = useCallback(() => {
    rememberPasswordChangeDue(false);
    setChangeDue(false);
  }, []);

  const logout = useCallback(() => {
    localStorage.removeItem(TOKEN_STORAGE_KEY);
    rememberPasswordChangeDue(false);
    setHeldToken(null);
    setChangeDue(false);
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
      mustChangePassword: isAuthenticated && changeDue,
      login,
      passwordChanged,
      logout,
    };
  }, [heldToken, changeDue, initialized, login, passwordChanged, logout]);

  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth(): AuthContextValue {
  const value = useContext(AuthContext);
  if (value === undefined) throw new Error('useAuth must be used within AuthProvider');
  return value;
}
