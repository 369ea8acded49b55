import { describe, expect, it } from 'vitest';
import {
  formatPlaytime,
  getTransactionTypeColor,
  getTransactionTypeLabel,
  pageFigures,
} from '../../src/pages/players/playerFormat';
import type { PlayerResponse } from '../../src/services/players.service';

const player = (balance: number, active_sessions = 0) => ({ balance, active_sessions }) as PlayerResponse;

describe('player figures', () => {
  it.each([
    [0, '0m'],
    [45, '45m'],
    [59, '59m'],
    [60, '1h'],
    [61, '1h 1m'],
    [65, '1h 5m'],
    [120, '2h'],
    [1501, '25h 1m'],
  ])('formatPlaytime(%i) is %s', (minutes, text) => {
    expect(formatPlaytime(minutes)).toBe(text);
  });

  it.each([
    ['admin_deposit', 'Пополнение', 'green'],
    ['deposit', 'Пополнение', 'green'],
    ['admin_withdraw', 'Списание', 'red'],
    ['withdraw', 'Списание', 'red'],
    ['session_charge', 'Сессия', 'blue'],
    ['refund', 'Возврат', 'orange'],
    ['bonus', 'bonus', 'default'],
  ])('a %s transaction is labelled %s in %s', (type, label, color) => {
    expect([getTransactionTypeLabel(type), getTransactionTypeColor(type)]).toEqual([label, color]);
  });

  it.each([
    ['an empty page', [], { activeNow: 0, totalBalance: 0, averageBalance: 0 }],
    [
      '100, 200 and 301',
      [player(100, 1), player(200), player(301, 2)],
      { activeNow: 2, totalBalance: 601, averageBalance: 200 },
    ],
    ['a half rounds up', [player(1), player(2)], { activeNow: 0, totalBalance: 3, averageBalance: 2 }],
  ])('pageFigures over %s', (_label, players, figures) => {
    expect(pageFigures(players)).toEqual(figures);
  });
});
