import type { ConsoleConfig } from './consoleConfig';

// The page's content-security policy. Scripts come only from the console's own files, so markup
// that ever got into a page could run nothing; no frame can be made, which leaves a frame of the
// console's own origin no way to the shell's bridge in the top document; connections go only to
// the club server; no form is ever posted, as the console sends its data itself. Styles must
// allow inline ones: the component library writes its styles into the page at run time, and
// components set style attributes. Images may come from anywhere: the game covers and bar photos
// are addresses staff enter, and the floor map's icon masks are data: addresses; an image runs
// nothing.

/** The origins the console talks to: the REST API, the health check and, beside the REST API, the push channel. */
function clubServerOrigins({ apiBaseUrl, apiHealthUrl }: ConsoleConfig): string[] {
  const rest = new URL(apiBaseUrl);
  const push = `${rest.protocol === 'https:' ? 'wss:' : 'ws:'}//${rest.host}`;
  return [...new Set([rest.origin, push, new URL(apiHealthUrl).origin])];
}

export function contentSecurityPolicy(config: ConsoleConfig): string {
  return [
    "default-src 'self'",
    "script-src 'self'",
    "style-src 'self' 'unsafe-inline'",
    'img-src * data:',
    `connect-src ${clubServerOrigins(config).join(' ')}`,
    "frame-src 'none'",
    "child-src 'none'",
    "object-src 'none'",
    "base-uri 'self'",
    "form-action 'none'",
  ].join('; ');
}
