import { describe, expect, it } from 'vitest';
import { nextOrderStep, openOrders } from '../../src/pages/dashboard/openOrders';
import { countStations, tooManyOffline } from '../../src/pages/dashboard/stationFigures';
import { buildStationMap } from '../../src/pages/dashboard/stationMap';
import { getStationColor, getStatusText } from '../../src/shared/stationStatus';

const station = (id: string, status: string, extra: Record<string, unknown> = {}) => ({
  id,
  name: id,
  host: '',
  status,
  ...extra,
});
const withStatuses = (statuses: string[]) => statuses.map((status, index) => station(`PC-${index}`, status));

describe('station figures', () => {
  it('counts each state; free is online; only pending reservations count', () => {
    const stations = withStatuses(['online', 'online', 'offline', 'occupied', 'pending', 'suspended', 'maintenance']);
    const reservations = ['pending', 'confirmed', 'pending', 'confirmed', 'confirmed'].map((status) => ({ status }));
    expect(countStations(stations, reservations)).toEqual({
      total: 7,
      online: 2,
      offline: 1,
      busy: 1,
      free: 2,
      pending: 1,
      reservations: 2,
    });
  });

  it.each([null, undefined, {}, 'rows'])('a list that is not an array (%j) counts as empty', (value) => {
    expect(countStations(value, value)).toEqual({
      total: 0,
      online: 0,
      offline: 0,
      busy: 0,
      free: 0,
      pending: 0,
      reservations: 0,
    });
  });

  it.each([
    [6, 10, true],
    [5, 10, false],
    [1, 1, true],
    [1, 2, false],
    [0, 0, false],
  ])('%i of %i offline: alert %s', (offline, total, alert) => {
    const statuses = Array.from({ length: total }, (_, index) => (index < offline ? 'offline' : 'online'));
    expect(tooManyOffline(countStations(withStatuses(statuses), []))).toBe(alert);
  });
});

describe('station colours and texts', () => {
  it.each([
    ['online', '#52c41a', 'Свободен'],
    ['offline', '#d9d9d9', 'Офлайн'],
    ['occupied', '#1890ff', 'Занят'],
    ['maintenance', '#faad14', 'Обслуживание'],
    ['pending', '#d9d9d9', 'pending'],
    ['suspended', '#d9d9d9', 'suspended'],
  ])('%s: %s "%s"', (status, color, text) => {
    expect([getStationColor(status), getStatusText(status)]).toEqual([color, text]);
  });
});

describe('station map', () => {
  const groups = [
    { id: 'g-vip', name: 'VIP', color: '#722ed1' },
    { id: 'g-empty', name: 'Пустая', color: '#000' },
    { id: 'g-main', name: 'Зал', color: null },
  ];
  const stations = [
    station('PC-01', 'online', { group_id: 'g-main', hostname: 'hall-left', host: 'AA:BB:CC:00:00:01' }),
    station('VIP-01', 'online', { group_id: 'g-vip' }),
    station('PC-02', 'offline', { group_id: 'g-gone' }),
    station('PC-03', 'online', { group_id: 'g-main' }),
    station('PC-04', 'online', { group_id: null, hostname: null }),
  ];
  const layout = (search = '', list: unknown = stations, groupList: unknown = groups) =>
    buildStationMap(list, groupList, search).map((group) => [group.name, group.color, group.stations.map((s) => s.id)]);

  it('follows the group order, leaves out empty groups and puts unplaced stations last', () => {
    expect(layout()).toEqual([
      ['VIP', '#722ed1', ['VIP-01']],
      ['Зал', '#1890ff', ['PC-01', 'PC-03']],
      ['Без группы', '#999', ['PC-02', 'PC-04']],
    ]);
  });

  it.each([
    ['vip', [['VIP', '#722ed1', ['VIP-01']]]],
    ['HALL-L', [['Зал', '#1890ff', ['PC-01']]]],
    ['cc:00:00:01', [['Зал', '#1890ff', ['PC-01']]]],
    ['nothing', []],
  ])('search "%s" matches name, host name or MAC whatever the case', (search, expected) => {
    expect(layout(search)).toEqual(expected);
  });

  it('without groups every station is under "Без группы"; no stations, no groups', () => {
    expect(layout('', stations, null)).toEqual([
      ['Без группы', '#999', ['PC-01', 'VIP-01', 'PC-02', 'PC-03', 'PC-04']],
    ]);
    expect(layout('', null)).toEqual([]);
  });
});

describe('open orders', () => {
  it('keeps pending, confirmed, preparing and ready in the order received', () => {
    const statuses = ['delivered', 'ready', 'pending', 'cancelled', 'preparing', 'confirmed'];
    const orders = statuses.map((status, index) => ({ id: `o-${index}`, status }));
    expect(openOrders(orders).map((order) => order.status)).toEqual(['ready', 'pending', 'preparing', 'confirmed']);
    expect(openOrders({ detail: 'x' })).toEqual([]);
  });

  it.each([
    ['pending', { label: 'Принять', target: 'confirmed', primary: true }],
    ['confirmed', { label: 'Готов', target: 'ready', primary: false }],
    ['ready', { label: 'Выдано', target: 'delivered', primary: false }],
    ['preparing', undefined],
  ])('%s: next step %j', (status, step) => {
    expect(nextOrderStep(status)).toEqual(step);
  });
});
