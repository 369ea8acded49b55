import { describe, expect, it } from 'vitest';
import { formatFullDate, formatRelativeTime, statusColor, statusLabel } from '../../src/pages/stations/stationFormat';

const NOW = new Date(2026, 2, 5, 12, 0, 0).getTime();
const secondsAgo = (seconds: number) => new Date(NOW - seconds * 1000).toISOString();

describe('station texts', () => {
  it.each([
    [null, 'Never'],
    [undefined, 'Never'],
    ['not a date', 'Never'],
    [secondsAgo(0), '0s ago'],
    [secondsAgo(59), '59s ago'],
    [new Date(NOW - 59_999).toISOString(), '59s ago'],
    [secondsAgo(60), '1m ago'],
    [secondsAgo(3599), '59m ago'],
    [secondsAgo(3600), '1h ago'],
    [secondsAgo(86399), '23h ago'],
    [secondsAgo(86400), '04.03.2026, 12:00'],
  ])('last seen %s -> %s', (value, text) => {
    expect(formatRelativeTime(value, NOW)).toBe(text);
  });

  it.each([
    [new Date(2026, 2, 5, 9, 7).toISOString(), '05.03.2026, 09:07'],
    ['', '—'],
    [null, '—'],
    [undefined, '—'],
    ['2026-02-30T25:99', '—'],
  ])('full date %j -> %s', (value, text) => {
    expect(formatFullDate(value)).toBe(text);
  });

  it.each([
    ['pending', 'Pending Approval', 'warning'],
    ['online', 'Online', 'success'],
    ['offline', 'Offline', 'default'],
    ['occupied', 'Occupied', 'default'],
    ['maintenance', 'Maintenance', 'processing'],
    ['suspended', 'Suspended', 'error'],
    ['out of order', 'Out Of Order', 'default'],
    [undefined, '—', 'default'],
    ['constructor', 'Constructor', 'default'],
  ])('status %s is tagged %s in %s', (status, label, color) => {
    expect(statusLabel(status)).toBe(label);
    expect(statusColor(status)).toBe(color);
  });
});
