import { STATUS_CODES, type IncomingMessage } from 'node:http';
import type { Duplex } from 'node:stream';
import { WebSocketServer, type WebSocket } from 'ws';
import { admitStaffOfTenant, admitWithPasswordChanged } from '../auth/guard.ts';
import type { TokenIssuer } from '../auth/tokens.ts';
import { HttpError } from '../http/errors.ts';
import type { Club } from '../state/club.ts';
import type { TokenPayload } from '../state/records.ts';
import { updateMessage } from './updates.ts';

export const PUSH_PATH = '/api/v1/ws';
const SUBPROTOCOL_PREFIX = 'Bearer.';
const POLICY_VIOLATION = 1008;
const LONGEST_TIMER_MS = 2 ** 31 - 1;

interface Subscriber {
  socket: WebSocket;
  tenantId: string;
  expiry: NodeJS.Timeout;
}

/**
 * The receive-only push channel: the browser cannot set headers on a WebSocket, so the
 * token comes as the one subprotocol "Bearer.<token>", and the club as the query tenant_id.
 */
export class PushChannel {
  private readonly server = new WebSocketServer({
    noServer: true,
    handleProtocols: (offered) => offered.values().next().value ?? false,
  });
  private readonly subscribers = new Set<Subscriber>();
  private refusingUntil = 0;
  private readonly ticker: NodeJS.Timeout;
  private readonly stopWatching: () => void;

  constructor(
    private readonly club: Club,
    private readonly tokens: TokenIssuer,
    intervalMs: number,
  ) {
    this.ticker = setInterval(() => this.pushAll(), intervalMs);
    this.stopWatching = club.onChange(() => this.pushAll());
  }

  async handleUpgrade(req: IncomingMessage, socket: Duplex, head: Buffer): Promise<void> {
    socket.on('error', () => socket.destroy());
    try {
      const url = new URL(req.url ?? '/', 'http://127.0.0.1');
      if (url.pathname !== PUSH_PATH) throw new HttpError(404, 'Not Found');
      if (Date.now() < this.refusingUntil) throw new HttpError(503, 'Push channel unavailable');
      const claims = await this.tokens.verify(offeredToken(req));
      admitWithPasswordChanged(claims, this.club.state.users);
      admitStaffOfTenant(claims, url.searchParams.get('tenant_id') ?? undefined);
      this.server.handleUpgrade(req, socket, head, (webSocket) => this.subscribe(webSocket, claims));
    } catch (error) {
      refuse(socket, error instanceof HttpError ? error : new HttpError(500, 'Internal server error'));
    }
  }

  /** Sends every subscriber its tenant's lists; returns how many got them. */
  pushAll(): number {
    for (const subscriber of this.subscribers)
      subscriber.socket.send(JSON.stringify(updateMessage(this.club.state, subscriber.tenantId)));
    return this.subscribers.size;
  }

  /** Cuts every connection without a closing handshake, as a failing network would. */
  dropAll(): number {
    const count = this.subscribers.size;
    for (const subscriber of this.subscribers) subscriber.socket.terminate();
    return count;
  }

  refuseFor(ms: number): void {
    this.refusingUntil = Date.now() + ms;
  }

  close(): void {
    clearInterval(this.ticker);
    this.stopWatching();
    this.dropAll();
    this.server.close();
  }

  private subscribe(socket: WebSocket, claims: TokenPayload): void {
    // The channel lives no longer than the token that opened it.
    const expiry = setTimeout(
      () => socket.close(POLICY_VIOLATION, 'Token expired'),
      Math.min(claims.exp * 1000 - Date.now(), LONGEST_TIMER_MS),
    );
    const subscriber = { socket, tenantId: claims.tenant_id, expiry };
    this.subscribers.add(subscriber);
    socket.on('error', () => socket.terminate());
    socket.on('close', () => {
      clearTimeout(expiry);
      this.subscribers.delete(subscriber);
    });
    socket.send(JSON.stringify(updateMessage(this.club.state, subscriber.tenantId)));
  }
}

function offeredToken(req: IncomingMessage): string {
  const offered = (req.headers['sec-websocket-protocol'] ?? '')
    .split(',')
    .map((protocol) => protocol.trim())
    .filter(Boolean);
  const [protocol] = offered;
  if (
    offered.length !== 1 ||
    !protocol!.startsWith(SUBPROTOCOL_PREFIX) ||
    protocol!.length === SUBPROTOCOL_PREFIX.length
  ) {
    throw new HttpError(401, `Expected exactly one subprotocol ${SUBPROTOCOL_PREFIX}<token>`);
  }
  return protocol!.slice(SUBPROTOCOL_PREFIX.length);
}

function refuse(socket: Duplex, error: HttpError): void {
  const body = JSON.stringify({ detail: error.detail });
  socket.once('finish', () => socket.destroy());
  socket.end(
    `HTTP/1.1 ${error.status} ${STATUS_CODES[error.status]}\r\nConnection: close\r\n` +
      `Content-Type: application/json; charset=utf-8\r\nContent-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`,
  );
}
