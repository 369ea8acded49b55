export { AuthProvider, useAuth, type AuthContextValue } from './AuthContext';
export { decodeToken, isTokenExpired, type TokenPayload } from './token';
export { readStoredSignIn } from './storedSignIn';
