import { describe, expect, it } from 'vitest';
import { formatPlaytime, sessionFigures, topPlayers } from '../../src/pages/analytics/analyticsFigures';

describe('session figures', () => {
  it.each([
    ['no sessions', [], { completedSessions: 0, totalRevenue: 0, avgSessionMinutes: 0, avgSessionCost: 0 }],
    [
      'none completed',
      [
        { status: 'active', cost: 500, duration_minutes: 30 },
        { status: 'paused', cost: 100, duration_minutes: 5 },
      ],
      { completedSessions: 0, totalRevenue: 0, avgSessionMinutes: 0, avgSessionCost: 0 },
    ],
    [
      'a null cost counts 0; running and paused are left out; halves round up',
      [
        { status: 'stopped', cost: 300, duration_minutes: 10 },
        { status: 'stopped', cost: null, duration_minutes: 15 },
        { status: 'active', cost: 900, duration_minutes: 60 },
        { status: 'paused', cost: 50, duration_minutes: 7 },
      ],
      { completedSessions: 2, totalRevenue: 300, avgSessionMinutes: 13, avgSessionCost: 150 },
    ],
    [
      'missing duration counts 0',
      [
        { status: 'stopped', cost: 101 },
        { status: 'stopped', cost: 100, duration_minutes: null },
      ],
      { completedSessions: 2, totalRevenue: 201, avgSessionMinutes: 0, avgSessionCost: 101 },
    ],
  ])('%s', (_label, sessions, figures) => {
    expect(sessionFigures(sessions)).toEqual(figures);
  });

  it('a reply without a session list counts as empty', () => {
    expect(sessionFigures(undefined).completedSessions).toBe(0);
  });
});

describe('top players', () => {
  it('ranks by play time, keeps the server order on ties, keeps ten and leaves the input alone', () => {
    const minutes = [5, 300, 40, 300, 0, 120, 7, 90, 60, 200, 10, 1, 2, 3, 4, 8, 9, 11, 12, 13];
    const players = minutes.map((total_playtime_minutes, index) => ({ id: `p${index}`, total_playtime_minutes }));
    expect(topPlayers(players).map((player) => player.id)).toEqual([
      'p1',
      'p3',
      'p9',
      'p5',
      'p7',
      'p8',
      'p2',
      'p19',
      'p18',
      'p17',
    ]);
    expect(players[0].id).toBe('p0');
    expect(topPlayers(undefined)).toEqual([]);
  });
});

describe('play time', () => {
  it.each([
    [125, '2ч 5м'],
    [59, '0ч 59м'],
    [60, '1ч 0м'],
    [1500, '25ч 0м'],
  ])('%i minutes: %s', (minutes, text) => {
    expect(formatPlaytime(minutes)).toBe(text);
  });
});
