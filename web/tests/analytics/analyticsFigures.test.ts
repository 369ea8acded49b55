import dayjs from 'dayjs';
import { describe, expect, it } from 'vitest';
import {
  formatPlaytime,
  periodSpan,
  popularHours,
  sessionFigures,
  sessionsStartedIn,
  topPlayers,
  type DateRange,
  type Period,
} from '../../src/pages/analytics/analyticsFigures';

/** An instant given in the web view's local time, as the server would send it. */
const localStart = (day: number, hour: number, minute = 0, month = 11) =>
  new Date(2026, month, day, hour, minute).toISOString();
const day = (date: number, month = 11) => dayjs(new Date(2026, month, date));
const NOW = dayjs(new Date(2026, 11, 17, 15, 0));

describe('sessions of a period', () => {
  const sessions = [
    { id: 'today-morning', started_at: localStart(17, 11, 30) },
    { id: 'today-past-midnight', started_at: localStart(17, 0, 45) },
    { id: 'yesterday-late', started_at: localStart(16, 23, 10) },
    { id: 'six-days-back', started_at: localStart(11, 4, 0) },
    { id: 'seven-days-back', started_at: localStart(10, 18, 0) },
    { id: 'twenty-nine-days-back', started_at: localStart(18, 20, 0, 10) },
    { id: 'thirty-days-back', started_at: localStart(17, 21, 0, 10) },
    { id: 'no-start', started_at: null },
    { id: 'empty-start', started_at: '' },
    { id: 'unreadable-start', started_at: 'вчера' },
    { id: 'start-left-out' },
  ];

  it.each<[string, Period, DateRange, string[]]>([
    ['today: from midnight on', 'today', null, ['today-morning', 'today-past-midnight']],
    [
      'the week: today and the six days before',
      'week',
      null,
      ['today-morning', 'today-past-midnight', 'yesterday-late', 'six-days-back'],
    ],
    [
      'the month: today and the twenty-nine days before',
      'month',
      null,
      [
        'today-morning',
        'today-past-midnight',
        'yesterday-late',
        'six-days-back',
        'seven-days-back',
        'twenty-nine-days-back',
      ],
    ],
    [
      'a chosen range wins over the period, both days whole',
      'today',
      [day(10), day(11)],
      ['six-days-back', 'seven-days-back'],
    ],
    ['a range of one day', 'month', [day(17, 10), day(17, 10)], ['thirty-days-back']],
    ['a range of days with no session', 'month', [day(1), day(5)], []],
    ['a range with one end open is no range', 'today', [day(1), null], ['today-morning', 'today-past-midnight']],
  ])('%s', (_label, period, range, ids) => {
    expect(sessionsStartedIn(sessions, periodSpan(period, range, NOW)).map((session) => session.id)).toEqual(ids);
  });

  it('a reply without a session list counts as empty', () => {
    expect(sessionsStartedIn(undefined, periodSpan('month', null, NOW))).toEqual([]);
  });
});

describe('popular hours', () => {
  const HOURS = ['10:00', '12:00', '14:00', '16:00', '18:00', '20:00', '22:00', '00:00'];

  it.each([
    ['the first minute of a band', [10, 0], '10:00'],
    ['the last minute of a band', [11, 59], '10:00'],
    ['the next band', [12, 0], '12:00'],
    ['the last band of the day', [23, 59], '22:00'],
    ['midnight', [0, 0], '00:00'],
    ['the end of the night band', [1, 59], '00:00'],
    ['early morning is in no band', [2, 0], null],
    ['the last minute before opening is in no band', [9, 59], null],
  ])('%s (%j): %s', (_label, [hour, minute], band) => {
    const counts = popularHours([{ started_at: localStart(17, hour, minute) }]);
    expect(counts.map((row) => row.hour)).toEqual(HOURS);
    expect(counts.filter((row) => row.sessions > 0).map((row) => row.hour)).toEqual(band === null ? [] : [band]);
  });

  it('counts every session of its band and none without a readable start', () => {
    const starts = [
      localStart(17, 18, 5),
      localStart(16, 19, 55),
      localStart(3, 18, 0),
      null,
      'x',
      localStart(17, 20, 0),
    ];
    expect(popularHours(starts.map((started_at) => ({ started_at }))).map((row) => row.sessions)).toEqual([
      0, 0, 0, 0, 3, 1, 0, 0,
    ]);
  });
});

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
