import { TOKEN_STORAGE_KEY } from '../api';
import { isPasswordChangeDue } from './passwordChangeDue';
import { isTokenExpired } from './token';

/** The sign-in kept from an earlier visit. */
export interface StoredSignIn {
  token: string;
  /** The password must be changed before anything else. */
  changeDue: boolean;
}

/** The stored sign-in, when its token is still valid; an expired or undecodable one gives null. */
export function readStoredSignIn(): StoredSignIn | null {
  const token = localStorage.getItem(TOKEN_STORAGE_KEY);
  if (token === null || isTokenExpired(token)) return null;
  return { token, changeDue: isPasswordChangeDue() };
}
