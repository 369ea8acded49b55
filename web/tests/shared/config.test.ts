import { afterEach, describe, expect, it, vi } from 'vitest';

async function loadConfig() {
  vi.resetModules();
  return (await import('../../src/shared/config')).config;
}

describe('config', () => {
  afterEach(() => vi.unstubAllEnvs());

  it('points at the club server on the local machine, port 8001, by default', async () => {
    vi.stubEnv('VITE_API_BASE_URL', '');
    vi.stubEnv('VITE_API_HEALTH_URL', '');
    expect(await loadConfig()).toEqual({
      apiBaseUrl: 'http://127.0.0.1:8001/api/v1',
      apiHealthUrl: 'http://127.0.0.1:8001/health',
    });
  });

  it('takes both addresses from the build when it supplies them', async () => {
    vi.stubEnv('VITE_API_BASE_URL', 'http://club.lan:9000/api/v1');
    vi.stubEnv('VITE_API_HEALTH_URL', 'http://club.lan:9000/health');
    expect(await loadConfig()).toEqual({
      apiBaseUrl: 'http://club.lan:9000/api/v1',
      apiHealthUrl: 'http://club.lan:9000/health',
    });
  });
});
