import { config } from '../shared/config';

export interface StationUpdate {
  id: string;
  name: string;
  hostname: string;
  status: string;
  group_id: string | null;
  last_seen_at: string | null;
  tenant_id: string;
}

export interface SessionUpdate {
  id: string;
  station_id: string;
  user_id: string;
  status: string;
  start_time: string | null;
  end_time: string | null;
  amount_charged: number;
  tenant_id: string;
}

export interface ReservationUpdate {
  id: string;
  user_id: string;
  station_id: string | null;
  group_id: string | null;
  start_time: string | null;
  duration_minutes: number;
  status: string;
  tenant_id: string;
}

export interface WebSocketUpdate {
  type: string;
  data: {
    stations?: StationUpdate[];
    sessions?: SessionUpdate[];
    reservations?: ReservationUpdate[];
  };
}

export type MessageHandler = (message: WebSocketUpdate) => void;

// The channel lives next to the REST API: a base that already carries /api/v1 only needs /ws.
function channelUrl(baseUrl: string, tenantId: string): string {
  const scheme = baseUrl.startsWith('https') ? 'wss:' : 'ws:';
  const rest = baseUrl.replace(/^https?:\/\//, '');
  const slash = rest.indexOf('/');
  const hostAndPort = slash > 0 ? rest.slice(0, slash) : rest;
  const basePath = slash > 0 ? rest.slice(slash) : '';
  const channelPath = basePath.includes('/api/v1') ? '/ws' : '/api/v1/ws';
  return `${scheme}//${hostAndPort}${basePath}${channelPath}?tenant_id=${encodeURIComponent(tenantId)}`;
}

export class WebSocketService {
  private ws: WebSocket | null = null;
  private handlers = new Set<MessageHandler>();
  private reconnectTimeout: ReturnType<typeof setTimeout> | null = null;
  private readonly reconnectDelay = 3000;
  private readonly maxReconnectDelay = 30000;
  private currentReconnectDelay = this.reconnectDelay;
  private isIntentionallyClosed = false;

  connect(tenantId: string, token: string): void {
    if (this.isConnected()) return;
    this.isIntentionallyClosed = false;

    // The token travels as the subprotocol so that it never appears in the address.
    const socket = new WebSocket(channelUrl(config.apiBaseUrl, tenantId), [`Bearer.${token}`]);
    this.ws = socket;

    // A replaced or closed socket may still fire events; only the current one may act on them.
    const isCurrent = () => this.ws === socket;
    socket.onopen = () => {
      if (isCurrent()) this.currentReconnectDelay = this.reconnectDelay;
    };
    socket.onmessage = (event: MessageEvent) => {
      if (isCurrent()) this.deliver(event.data);
    };
    socket.onerror = () => {
      // A close event always follows; reconnecting is handled there.
    };
    socket.onclose = () => {
      if (!isCurrent()) return;
      this.ws = null;
      if (!this.isIntentionallyClosed) this.scheduleReconnect(tenantId, token);
    };
  }

  disconnect(): void {
    this.isIntentionallyClosed = true;
    this.cancelReconnect();
    const socket = this.ws;
    this.ws = null;
    socket?.close();
  }

  subscribe(handler: MessageHandler): () => void {
    this.handlers.add(handler);
    return () => {
      this.handlers.delete(handler);
    };
  }

  isConnected(): boolean {
    return this.ws !== null && this.ws.readyState === WebSocket.OPEN;
  }

  private deliver(data: unknown): void {
    if (typeof data !== 'string') return;
    try {
      const message = JSON.parse(data) as WebSocketUpdate;
      this.handlers.forEach((handler) => handler(message));
    } catch {
      // A malformed message or a failing subscriber must not take the channel down.
    }
  }

  private scheduleReconnect(tenantId: string, token: string): void {
    this.cancelReconnect();
    this.reconnectTimeout = setTimeout(() => {
      this.reconnectTimeout = null;
      this.connect(tenantId, token);
      this.currentReconnectDelay = Math.min(this.currentReconnectDelay * 2, this.maxReconnectDelay);
    }, this.currentReconnectDelay);
  }

  private cancelReconnect(): void {
    if (this.reconnectTimeout !== null) clearTimeout(this.reconnectTimeout);
    this.reconnectTimeout = null;
  }
}

export const websocketService = new WebSocketService();
