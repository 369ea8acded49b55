// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { config } from '../../src/shared/config';
import { WebSocketService, type WebSocketUpdate } from '../../src/services/websocket.service';
import { FakeWebSocket } from './fakeWebSocket';

vi.mock('../../src/shared/config', () => ({
  config: { apiBaseUrl: 'http://127.0.0.1:8001/api/v1', apiHealthUrl: 'http://127.0.0.1:8001/health' },
}));

const configuredBase = config.apiBaseUrl;
let service: WebSocketService;

beforeEach(() => {
  vi.useFakeTimers();
  vi.stubGlobal('WebSocket', FakeWebSocket);
  FakeWebSocket.instances = [];
  service = new WebSocketService();
});

afterEach(() => {
  service.disconnect();
  config.apiBaseUrl = configuredBase;
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('channel address and handshake', () => {
  it.each([
    ['http://127.0.0.1:8001/api/v1', 't1', 'ws://127.0.0.1:8001/api/v1/ws?tenant_id=t1'],
    ['https://club.example:8443/api/v1', 't1', 'wss://club.example:8443/api/v1/ws?tenant_id=t1'],
    ['http://127.0.0.1:8001', 't1', 'ws://127.0.0.1:8001/api/v1/ws?tenant_id=t1'],
    ['https://club.example', 't1', 'wss://club.example/api/v1/ws?tenant_id=t1'],
    ['http://host/proxy/api/v1', 't1', 'ws://host/proxy/api/v1/ws?tenant_id=t1'],
    ['http://host/other', 't1', 'ws://host/other/api/v1/ws?tenant_id=t1'],
    ['http://h:8001/api/v1', 'a&b=c', 'ws://h:8001/api/v1/ws?tenant_id=a%26b%3Dc'],
    ['http://h:8001/api/v1', 'club one ?#', 'ws://h:8001/api/v1/ws?tenant_id=club%20one%20%3F%23'],
  ])('base %s, tenant %j -> %s', (base, tenantId, expected) => {
    config.apiBaseUrl = base;
    service.connect(tenantId, 'tok');
    expect(FakeWebSocket.latest().url).toBe(expected);
  });

  it('offers the token only as the single "Bearer." subprotocol', () => {
    service.connect('t1', 'abc.def.ghi');
    const socket = FakeWebSocket.latest();
    expect(socket.protocols).toEqual(['Bearer.abc.def.ghi']);
    expect(socket.url).not.toContain('abc.def.ghi');
  });
});

describe('connection lifecycle', () => {
  it('connect while open opens nothing, even for another tenant or token', () => {
    service.connect('t1', 'a');
    FakeWebSocket.latest().serverOpen();
    service.connect('t2', 'b');
    expect(FakeWebSocket.instances).toHaveLength(1);
    expect(service.isConnected()).toBe(true);
  });

  it('isConnected follows the current socket', () => {
    expect(service.isConnected()).toBe(false);
    service.connect('t1', 'a');
    expect(service.isConnected()).toBe(false);
    FakeWebSocket.latest().serverOpen();
    expect(service.isConnected()).toBe(true);
    FakeWebSocket.latest().serverDrop();
    expect(service.isConnected()).toBe(false);
  });

  it('disconnect closes the socket and no reconnect follows', () => {
    service.connect('t1', 'a');
    const socket = FakeWebSocket.latest();
    socket.serverOpen();
    service.disconnect();
    expect(socket.closeCalls).toBe(1);
    socket.serverDrop();
    vi.advanceTimersByTime(120_000);
    expect(FakeWebSocket.instances).toHaveLength(1);
    expect(service.isConnected()).toBe(false);
  });

  it('disconnect cancels a pending reconnect', () => {
    service.connect('t1', 'a');
    FakeWebSocket.latest().serverDrop();
    service.disconnect();
    vi.advanceTimersByTime(120_000);
    expect(FakeWebSocket.instances).toHaveLength(1);
  });

  it('a late close and late messages of the old socket do not touch the new one', () => {
    const received: unknown[] = [];
    service.subscribe((m) => received.push(m));
    service.connect('t1', 'old');
    const oldSocket = FakeWebSocket.latest();
    oldSocket.serverOpen();

    service.disconnect();
    service.connect('t1', 'new');
    const newSocket = FakeWebSocket.latest();
    newSocket.serverOpen();

    oldSocket.serverSend('{"type":"update","data":{"stations":[]}}');
    oldSocket.serverDrop();
    vi.advanceTimersByTime(120_000);

    expect(FakeWebSocket.instances).toEqual([oldSocket, newSocket]);
    expect(FakeWebSocket.open()).toEqual([newSocket]);
    expect(service.isConnected()).toBe(true);
    expect(received).toEqual([]);

    newSocket.serverSend('{"type":"update","data":{}}');
    expect(received).toEqual([{ type: 'update', data: {} }]);
  });

  it('a reconnect reuses the tenant and token of the dropped connection', () => {
    service.connect('t 1', 'tok');
    FakeWebSocket.latest().serverDrop();
    vi.advanceTimersByTime(3000);
    expect(FakeWebSocket.latest().url).toMatch(/\?tenant_id=t%201$/);
    expect(FakeWebSocket.latest().protocols).toEqual(['Bearer.tok']);
  });
});

describe('reconnect back-off', () => {
  // Drops the current socket and returns how long the service waited before opening the next.
  function waitAfterDrop(): number {
    const before = FakeWebSocket.instances.length;
    FakeWebSocket.latest().serverDrop();
    expect(vi.getTimerCount()).toBe(1);
    let waited = 0;
    while (FakeWebSocket.instances.length === before) {
      expect(waited).toBeLessThan(60_000);
      vi.advanceTimersByTime(1000);
      waited += 1000;
    }
    expect(vi.getTimerCount()).toBe(0);
    return waited;
  }

  it('doubles from 3000 ms up to 30000 ms and starts again at 3000 ms after an open', () => {
    service.connect('t1', 'a');
    const waits = Array.from({ length: 6 }, waitAfterDrop);
    expect(waits).toEqual([3000, 6000, 12000, 24000, 30000, 30000]);

    FakeWebSocket.latest().serverOpen();
    expect([waitAfterDrop(), waitAfterDrop()]).toEqual([3000, 6000]);
  });

  it('a reconnect fires exactly at its delay, not earlier', () => {
    service.connect('t1', 'a');
    FakeWebSocket.latest().serverDrop();
    vi.advanceTimersByTime(2999);
    expect(FakeWebSocket.instances).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(FakeWebSocket.instances).toHaveLength(2);
  });

  it('disconnect keeps the back-off: only an open resets it', () => {
    service.connect('t1', 'a');
    waitAfterDrop();
    waitAfterDrop();
    service.disconnect();
    service.connect('t1', 'a');
    expect(waitAfterDrop()).toBe(12000);
  });
});

describe('message delivery', () => {
  it('hands parsed JSON to every subscriber until it unsubscribes', () => {
    const first: unknown[] = [];
    const second: unknown[] = [];
    service.subscribe((m) => first.push(m));
    const unsubscribe = service.subscribe((m) => second.push(m));
    service.connect('t1', 'a');
    const socket = FakeWebSocket.latest();
    socket.serverOpen();

    const message: WebSocketUpdate = { type: 'update', data: { stations: [] } };
    socket.serverSend(JSON.stringify(message));
    unsubscribe();
    socket.serverSend('{"type":"other"}');

    expect(first).toEqual([message, { type: 'other' }]);
    expect(second).toEqual([message]);
  });

  it.each([
    ['text that is not JSON', 'not json{'],
    ['an empty text', ''],
    ['a binary frame', new ArrayBuffer(4)],
    ['a blob', new Blob(['{"type":"update"}'])],
  ])('drops %s without reaching subscribers or closing the channel', (_label, data) => {
    const received: unknown[] = [];
    service.subscribe((m) => received.push(m));
    service.connect('t1', 'a');
    const socket = FakeWebSocket.latest();
    socket.serverOpen();
    expect(() => socket.serverSend(data)).not.toThrow();
    expect(received).toEqual([]);
    expect(service.isConnected()).toBe(true);
  });

  it('a failing subscriber ends that message quietly and later messages still arrive', () => {
    const received: unknown[] = [];
    let failNext = true;
    service.subscribe(() => {
      if (failNext) {
        failNext = false;
        throw new Error('subscriber broke');
      }
    });
    service.subscribe((m) => received.push(m));
    service.connect('t1', 'a');
    const socket = FakeWebSocket.latest();
    socket.serverOpen();
    expect(() => socket.serverSend('{"n":1}')).not.toThrow();
    socket.serverSend('{"n":2}');
    expect(received).toEqual([{ n: 2 }]);
    expect(service.isConnected()).toBe(true);
  });
});
