import dayjs from 'dayjs';
import { describe, expect, it } from 'vitest';
import { formatDate, formatMoney, formatNumber, formatRelative, formatText, shortId } from '../../src/shared/format';

const LOCAL_NOON = '2026-03-05T12:30:00';

// Whatever a field may hold in place of a good value of its kind.
const NOT_NUMBERS = [undefined, null, '1500', { amount: 1 }, NaN, Infinity];
const NOT_DATES = [undefined, null, 42, { at: 1 }, '', 'next tuesday-ish', '2026-02-30T25:99'];
const NOT_TEXTS = [undefined, null, 42, { id: 'x' }];

describe('shown-field formatters', () => {
  it('format good values as the pages always have', () => {
    expect(formatMoney(1500)).toBe(`${(1500).toLocaleString()} ₸`);
    expect(formatMoney(-20)).toBe(`${(-20).toLocaleString()} ₸`);
    expect(formatNumber(0)).toBe('0');
    expect(formatDate(LOCAL_NOON, 'DD.MM.YYYY HH:mm')).toBe('05.03.2026 12:30');
    expect(formatRelative(dayjs().subtract(3, 'day').toISOString())).toBe(dayjs().subtract(3, 'day').fromNow());
    expect(formatText('PC-01')).toBe('PC-01');
    expect(shortId('plr-0123456789')).toBe('plr-0123');
  });

  it.each(NOT_NUMBERS)('show the placeholder for the amount %j', (value) => {
    expect([formatMoney(value), formatNumber(value), formatMoney(value, '-')]).toEqual(['—', '—', '-']);
  });

  it.each(NOT_DATES)('show the placeholder for the date-time %j', (value) => {
    expect([formatDate(value, 'DD MMM YYYY'), formatRelative(value), formatRelative(value, 'Никогда')]).toEqual([
      '—',
      '—',
      'Никогда',
    ]);
  });

  it.each(NOT_TEXTS)('show the placeholder for the text %j', (value) => {
    expect([formatText(value), shortId(value), shortId(value, '-')]).toEqual(['—', '—', '-']);
  });
});
