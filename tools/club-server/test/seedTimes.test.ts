import assert from 'node:assert/strict';
import { test } from 'node:test';
import { seedClub } from '../src/state/seed.ts';
import { startOfLocalDay } from '../src/state/time.ts';

const at = (hours: number, minutes: number, seconds = 0) => new Date(2026, 11, 17, hours, minutes, seconds).getTime();
const times = (rows: Record<string, unknown>[], field: string) => rows.map((row) => Date.parse(String(row[field])));
const inOrder = (values: number[]) => values.every((value, i) => i === 0 || values[i - 1]! > value);

// The lists the server answers newest first: their seeded "today" rows must differ in time and stay
// today whenever the club is seeded, also just after midnight.
test('seeded rows of today keep their order and stay today at any time of day', () => {
  for (const now of [at(0, 0, 5), at(0, 11), at(1, 30), at(3, 59), at(4, 0), at(13, 45), at(23, 59)]) {
    const club = seedClub(now);
    const today = (values: number[]) => values.filter((value) => value >= startOfLocalDay(now));
    const label = new Date(now).toTimeString();
    const sessions = today(times(club.sessions as never, 'start_time'));
    assert.equal(sessions.length, 3, label);
    // ses-02 began after ses-01, which began after ses-03.
    assert.ok(sessions[1]! > sessions[0]! && sessions[0]! > sessions[2]!, label);
    const orders = today(times(club.orders as never, 'created_at'));
    assert.equal(orders.length, 7, label);
    assert.ok(inOrder([...orders].reverse()), label);
    const cash = times(club.cashOperations as never, 'created_at');
    assert.deepEqual(today(cash), cash, label);
    assert.ok(inOrder(cash), label);
    assert.ok(
      [...sessions, ...orders, ...cash].every((time) => time <= now),
      label,
    );
  }
  // Late enough in the day, the times are exactly as many minutes back as seeded.
  assert.equal(Date.parse(seedClub(at(13, 45)).sessions[0]!.start_time!), at(13, 45) - 95 * 60_000);
});

test('completed sessions of yesterday, three days ago and two weeks ago set the periods apart', () => {
  for (const now of [at(0, 0, 5), at(13, 45), at(23, 59)]) {
    const midnight = startOfLocalDay(now);
    const earlier = seedClub(now).sessions.filter((row) => Date.parse(row.start_time!) < midnight);
    const daysAgo = earlier.map((row) =>
      Math.round((midnight - startOfLocalDay(Date.parse(row.start_time!))) / 86_400_000),
    );
    const label = new Date(now).toTimeString();
    assert.deepEqual(daysAgo, [1, 3, 14], label);
    assert.ok(
      earlier.every(
        (row) => row.status === 'stopped' && row.amount_charged > 0 && Date.parse(row.end_time!) < midnight,
      ),
      label,
    );
  }
});
