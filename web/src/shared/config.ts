// The club server's addresses are fixed when the console is built; the defaults point at the
// server on the local machine.
export interface ConsoleConfig {
  apiBaseUrl: string;
  apiHealthUrl: string;
}

export const config: ConsoleConfig = {
  apiBaseUrl: import.meta.env.VITE_API_BASE_URL || 'http://127.0.0.1:8001/api/v1',
  apiHealthUrl: import.meta.env.VITE_API_HEALTH_URL || 'http://127.0.0.1:8001/health',
};
