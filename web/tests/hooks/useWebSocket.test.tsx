// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderHook } from '@testing-library/react';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import { useWebSocket, type UseWebSocketOptions } from '../../src/shared/hooks/useWebSocket';
import { websocketService } from '../../src/services/websocket.service';
import { FakeWebSocket } from '../services/fakeWebSocket';

const auth: { token?: string; tenantId?: string } = {};
vi.mock('../../src/shared/auth', () => ({ useAuth: () => auth }));

const PUSHED_KEYS = [
  ['stations-dashboard', 't1'],
  ['stations', 't1'],
  ['sessions', 't1'],
  ['reservations-dashboard', 't1'],
  ['reservations', 't1'],
];

const station = {
  id: 's1',
  name: 'PC-01',
  hostname: 'pc01',
  status: 'pending',
  group_id: null,
  last_seen_at: null,
  tenant_id: 't1',
};
const session = {
  id: 'p1',
  station_id: 's1',
  user_id: 'u1',
  status: 'active',
  start_time: null,
  end_time: null,
  amount_charged: 0,
  tenant_id: 't1',
};
const reservation = {
  id: 'r1',
  user_id: 'u1',
  station_id: null,
  group_id: null,
  start_time: null,
  duration_minutes: 60,
  status: 'confirmed',
  tenant_id: 't1',
};

let queryClient: QueryClient;

function renderChannel(options?: UseWebSocketOptions) {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
  );
  return renderHook((props: UseWebSocketOptions | undefined) => useWebSocket(props), {
    wrapper,
    initialProps: options,
  });
}

function openSocket(): FakeWebSocket {
  const socket = FakeWebSocket.latest();
  socket.serverOpen();
  return socket;
}

function cachedLists() {
  return PUSHED_KEYS.map((key) => queryClient.getQueryData(key));
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.stubGlobal('WebSocket', FakeWebSocket);
  FakeWebSocket.instances = [];
  auth.token = 'tok';
  auth.tenantId = 't1';
  queryClient = new QueryClient();
});

afterEach(() => {
  websocketService.disconnect();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('cache feed', () => {
  it('writes the pushed lists into the five entries, in order', () => {
    renderChannel();
    const socket = openSocket();
    const written: unknown[] = [];
    const setQueryData = queryClient.setQueryData.bind(queryClient);
    vi.spyOn(queryClient, 'setQueryData').mockImplementation((key, value) => {
      written.push(key);
      return setQueryData(key, value);
    });

    socket.serverSend(
      JSON.stringify({
        type: 'update',
        data: { stations: [station], sessions: [session], reservations: [reservation] },
      }),
    );

    expect(written).toEqual(PUSHED_KEYS);
    expect(cachedLists()).toEqual([[station], [station], [session], [reservation], [reservation]]);
  });

  it('replaces a cached list whole and leaves a missing list as it was', () => {
    const earlier = [{ id: 'old' }];
    PUSHED_KEYS.forEach((key) => queryClient.setQueryData(key, earlier));
    renderChannel();
    const socket = openSocket();

    socket.serverSend(JSON.stringify({ type: 'update', data: { stations: [station], reservations: [] } }));

    expect(cachedLists()).toEqual([[station], [station], earlier, [], []]);
  });

  it.each([
    ['text that is not JSON', 'not json'],
    ['another type', JSON.stringify({ type: 'status', data: { stations: [station] } })],
    ['an update without data', JSON.stringify({ type: 'update' })],
    ['an update with null data', JSON.stringify({ type: 'update', data: null })],
    ['a JSON null', 'null'],
    ['a JSON number', '42'],
    [
      'lists that are not lists',
      JSON.stringify({ type: 'update', data: { stations: 'x', sessions: { a: 1 }, reservations: null } }),
    ],
  ])('drops %s and keeps every entry', (_label, text) => {
    const earlier = [{ id: 'old' }];
    PUSHED_KEYS.forEach((key) => queryClient.setQueryData(key, earlier));
    renderChannel();
    const socket = openSocket();

    expect(() => socket.serverSend(text)).not.toThrow();

    expect(cachedLists()).toEqual(PUSHED_KEYS.map(() => earlier));
    expect(websocketService.isConnected()).toBe(true);
  });

  it.each([
    ['null', null],
    ['a text', 'PC-02'],
    ['a number', 7],
    ['a list', [station]],
    ['a record without an id', { name: 'PC-03', status: 'online' }],
    ['a record with an empty id', { id: '', status: 'online' }],
    ['a record with a number for an id', { id: 3, status: 'online' }],
  ])('drops a pushed row that is %s and writes the rest of the message', (_label, row) => {
    const warned = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    renderChannel();
    const socket = openSocket();

    socket.serverSend(
      JSON.stringify({
        type: 'update',
        data: { stations: [row, station, row], sessions: [session, row], reservations: [row, reservation] },
      }),
    );

    expect(cachedLists()).toEqual([[station], [station], [session], [reservation], [reservation]]);
    expect(warned).toHaveBeenCalledWith(expect.stringContaining('dropped 2 stations row(s)'));
  });

  it('keeps pushed rows that carry their id but lack other fields, such as a status or a user id', () => {
    renderChannel();
    const socket = openSocket();
    const bare = { id: 's2' };
    const anonymous = { ...reservation, user_id: null };

    socket.serverSend(JSON.stringify({ type: 'update', data: { stations: [bare], reservations: [anonymous] } }));

    expect(queryClient.getQueryData(['stations-dashboard', 't1'])).toEqual([bare]);
    expect(queryClient.getQueryData(['reservations', 't1'])).toEqual([anonymous]);
  });
});

describe('connection follows sign-in and the enabled flag', () => {
  it.each([
    ['disabled', { enabled: false }, 'tok', 't1'],
    ['signed out', undefined, undefined, 't1'],
    ['no tenant', undefined, 'tok', undefined],
    ['an empty token', undefined, '', 't1'],
  ])('opens nothing when %s', (_label, options, token, tenantId) => {
    auth.token = token;
    auth.tenantId = tenantId;
    renderChannel(options);
    expect(FakeWebSocket.instances).toHaveLength(0);
  });

  it('closes on leaving the frame or unmounting, with no reconnect', () => {
    const { rerender, unmount } = renderChannel();
    const first = openSocket();
    rerender({ enabled: false });
    first.serverDrop();
    vi.advanceTimersByTime(120_000);
    expect(first.closeCalls).toBe(1);
    expect(FakeWebSocket.instances).toHaveLength(1);

    rerender({ enabled: true });
    const second = openSocket();
    unmount();
    second.serverDrop();
    vi.advanceTimersByTime(120_000);
    expect(second.closeCalls).toBe(1);
    expect(FakeWebSocket.instances).toHaveLength(2);
  });

  it('a new token reopens the channel once, and the old socket no longer feeds the cache', () => {
    const { rerender } = renderChannel();
    const old = openSocket();
    auth.token = 'tok-2';
    rerender(undefined);
    const current = openSocket();
    old.serverSend(JSON.stringify({ type: 'update', data: { stations: [station] } }));
    old.serverDrop();
    vi.advanceTimersByTime(120_000);

    expect(current.protocols).toEqual(['Bearer.tok-2']);
    expect(FakeWebSocket.open()).toEqual([current]);
    expect(FakeWebSocket.instances).toHaveLength(2);
    expect(queryClient.getQueryData(['stations', 't1'])).toBeUndefined();
  });
});
