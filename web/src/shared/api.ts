import axios, { type AxiosError } from 'axios';
import { message } from 'antd';
import {
  PASSWORD_CHANGE_DUE_EVENT,
  PASSWORD_CHANGE_REQUIRED_DETAIL,
  rememberPasswordChangeDue,
} from './auth/passwordChangeDue';
import { config } from './config';
import { readCsrfToken } from './csrf';
import { errorDetail } from './errorDetail';
import i18n from './i18n';
import { currentPath, loadPageAt } from './pageLocation';

export const TOKEN_STORAGE_KEY = 'zuno_club_auth_token';

export const UNAUTHORIZED_EVENT = 'zuno:auth:unauthorized';

const METHODS_WITH_CSRF = new Set(['post', 'put', 'delete', 'patch']);

// The sign-in and start-up pages handle a refused request themselves.
const PATHS_WITHOUT_SESSION_HANDLING = ['/login', '/startup'];

/** The shared client of every request module: stored bearer token, CSRF echo, 401 and 5xx handling. */
export const api = axios.create({
  baseURL: config.apiBaseUrl,
  withCredentials: true,
});

api.interceptors.request.use(
  (request) => {
    const token = localStorage.getItem(TOKEN_STORAGE_KEY);
    if (token) request.headers.set('Authorization', `Bearer ${token}`);
    const csrfToken = readCsrfToken(document.cookie);
    if (csrfToken && METHODS_WITH_CSRF.has((request.method ?? '').toLowerCase())) {
      request.headers.set('X-CSRF-Token', csrfToken);
    }
    return request;
  },
  (error: unknown) => Promise.reject(error),
);

// Set while a session-expired notice waits for its reload, so that concurrent 401 replies
// give one toast, one token removal and one reload.
let sessionExpiredPending = false;

// Set once a 401 has signed the console out, and kept until the page is loaded afresh: what the
// frame would show from then on is a refused request, not the club.
let sessionEnded = false;
const sessionEndListeners = new Set<() => void>();

export function hasSessionEnded(): boolean {
  return sessionEnded;
}

export function subscribeSessionEnd(listener: () => void): () => void {
  sessionEndListeners.add(listener);
  return () => sessionEndListeners.delete(listener);
}

function handleSessionExpired(): void {
  const path = currentPath();
  if (PATHS_WITHOUT_SESSION_HANDLING.some((prefix) => path.startsWith(prefix))) return;
  if (sessionExpiredPending) return;
  sessionExpiredPending = true;
  if (!sessionEnded) {
    sessionEnded = true;
    for (const listener of sessionEndListeners) listener();
  }
  void message.error(i18n.t('errors.sessionExpired'));
  localStorage.removeItem(TOKEN_STORAGE_KEY);
  try {
    window.dispatchEvent(new CustomEvent(UNAUTHORIZED_EVENT));
  } catch {
    // Nothing listens to the event; failing to send it must not stop the sign-out.
  }
  setTimeout(() => {
    sessionExpiredPending = false;
    loadPageAt('/login');
  }, 1000);
}

// The server takes nothing but the password change from this account until it is made.
function handlePasswordChangeRequired(): void {
  rememberPasswordChangeDue(true);
  window.dispatchEvent(new CustomEvent(PASSWORD_CHANGE_DUE_EVENT));
}

api.interceptors.response.use(
  (response) => response,
  (error: AxiosError) => {
    const status = error.response?.status;
    if (status === 401) handleSessionExpired();
    else if (status === 403 && errorDetail(error) === PASSWORD_CHANGE_REQUIRED_DETAIL) handlePasswordChangeRequired();
    else if (status !== undefined && status >= 500) void message.error(i18n.t('errors.serverError'));
    return Promise.reject(error);
  },
);
