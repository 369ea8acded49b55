import axios from 'axios';
import { config } from '../config';

export interface LoginRequest {
  email: string;
  password: string;
}

export interface LoginResponse {
  access_token?: string;
  must_change_password?: boolean;
}

// Signing in happens before there is a session: no cookies, token or CSRF header, and none of the
// shared client's session-expired or server-error handling.
const signInClient = axios.create({ baseURL: config.apiBaseUrl });

/** POST /auth/login; resolves with the reply body, rejects on any failure. */
export async function login(credentials: LoginRequest): Promise<LoginResponse> {
  const reply = await signInClient.post<LoginResponse>('/auth/login', credentials);
  return reply.data;
}
