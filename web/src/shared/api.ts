import axios from 'axios';
import { config } from './config';

export const TOKEN_STORAGE_KEY = 'zuno_club_auth_token';

export const api = axios.create({
  baseURL: config.apiBaseUrl,
  withCredentials: true,
});
