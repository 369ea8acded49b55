// The club server's addresses as a build gives them: used by the console at run time and by the
// build itself, for the page's content policy, so both know the same server.
export interface ConsoleConfig {
  apiBaseUrl: string;
  apiHealthUrl: string;
}

/** The build's settings that name the club server; unset or empty ones keep the default. */
export interface ConsoleBuildSettings {
  readonly VITE_API_BASE_URL?: string;
  readonly VITE_API_HEALTH_URL?: string;
}

/** The defaults point at the server on the local machine. */
export function consoleConfig(settings: ConsoleBuildSettings): ConsoleConfig {
  return {
    apiBaseUrl: settings.VITE_API_BASE_URL || 'http://127.0.0.1:8001/api/v1',
    apiHealthUrl: settings.VITE_API_HEALTH_URL || 'http://127.0.0.1:8001/health',
  };
}
