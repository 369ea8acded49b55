import { describe, expect, it } from 'vitest';
import { consoleConfig } from '../../src/shared/consoleConfig';
import { contentSecurityPolicy } from '../../src/shared/contentPolicy';

const directives = (policy: string) => Object.fromEntries(policy.split('; ').map((d) => [d.split(' ')[0], d]));

describe('contentSecurityPolicy', () => {
  it('admits own scripts, no frames, plugins or form posts, and connections to the default club server only', () => {
    expect(directives(contentSecurityPolicy(consoleConfig({})))).toEqual({
      'default-src': "default-src 'self'",
      'script-src': "script-src 'self'",
      'style-src': "style-src 'self' 'unsafe-inline'",
      'img-src': 'img-src * data:',
      'connect-src': 'connect-src http://127.0.0.1:8001 ws://127.0.0.1:8001',
      'frame-src': "frame-src 'none'",
      'child-src': "child-src 'none'",
      'object-src': "object-src 'none'",
      'base-uri': "base-uri 'self'",
      'form-action': "form-action 'none'",
    });
  });

  it("connects to the build's REST, health and push origins, a secure one over wss", () => {
    const config = consoleConfig({
      VITE_API_BASE_URL: 'https://club.lan:9443/api/v1',
      VITE_API_HEALTH_URL: 'http://health.lan/health',
    });
    expect(directives(contentSecurityPolicy(config))['connect-src']).toBe(
      'connect-src https://club.lan:9443 wss://club.lan:9443 http://health.lan',
    );
  });
});
