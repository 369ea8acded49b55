import { describe, expect, it } from 'vitest';
import { elapsedText } from '../../src/pages/sessions/sessionFigures';

const NOW = Date.parse('2026-03-02T12:00:00Z');
const ago = (minutes: number) => new Date(NOW - minutes * 60_000).toISOString();

describe('elapsedText', () => {
  it.each([
    ['25 hours 10 minutes', ago(25 * 60 + 10), null, '25ч 10м'],
    ['59 minutes', ago(59), null, '59м'],
    ['exactly one hour', ago(60), null, '1ч 0м'],
    ['under a minute', new Date(NOW - 59_000).toISOString(), null, '0м'],
    ['a finished session, to its end', ago(300), ago(240), '1ч 0м'],
  ])('%s -> %s', (_label, started_at, finished_at, text) => {
    expect(elapsedText({ started_at, finished_at }, NOW)).toBe(text);
  });
});
