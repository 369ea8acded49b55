import { render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { StationMap } from '../../src/pages/dashboard/StationMap';
import type { StationGroup } from '../../src/pages/dashboard/stationMap';
import * as tileGrid from '../../src/pages/dashboard/tileGrid';
import type { Station } from '../../src/services/station.service';

// The map's cards draw their tiles through syncTiles: a call for a card tells that it was drawn again.
vi.mock('../../src/pages/dashboard/tileGrid', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../../src/pages/dashboard/tileGrid')>();
  return { ...actual, syncTiles: vi.fn(actual.syncTiles) };
});

const station = (id: string, extra: Partial<Station> = {}) =>
  ({ id, name: id.toUpperCase(), host: `AA:${id}`, status: 'online', hostname: `${id}-host`, ...extra }) as Station;
const hall = (stations: Station[], extra: Partial<StationGroup> = {}): StationGroup => ({
  key: 'g-1',
  name: 'Зал',
  color: '#13c2c2',
  stations,
  ...extra,
});

function Floor({ groups, onMotion }: { groups: StationGroup[]; onMotion: (target: EventTarget) => void }) {
  return (
    <div onTransitionEnd={(event) => onMotion(event.target)} onAnimationEnd={(event) => onMotion(event.target)}>
      <StationMap groups={groups} searching={false} onOpen={() => undefined} />
      <div data-testid="outside" style={{ transition: 'opacity 1s' }} />
    </div>
  );
}

const motion = (type: string, target: Element) => target.dispatchEvent(new Event(type, { bubbles: true }));

describe('the floor map', () => {
  // The map may first show no stations, its cards coming with the first fetch.
  it.each([
    ['shown with its first draw', [hall([station('pc-1')])]],
    ['shown after a draw without stations', []],
  ])("its tiles' motion events reach no handler above the map, all others do (%s)", (_, first) => {
    const heard = vi.fn();
    const { rerender } = render(<Floor groups={first} onMotion={heard} />);
    rerender(<Floor groups={[hall([station('pc-1')])]} onMotion={heard} />);
    const tile = screen.getByText('PC-1').closest<HTMLElement>('[data-testid="station-tile"]')!;
    const nativeListener = vi.fn();
    document.addEventListener('transitionend', nativeListener);

    motion('transitionend', tile);
    motion('animationend', tile.querySelector('span')!);
    expect(heard).not.toHaveBeenCalled();
    expect(nativeListener).not.toHaveBeenCalled();

    const title = screen.getByText('Зал');
    motion('transitionend', title);
    motion('transitionend', screen.getByTestId('outside'));
    expect(heard.mock.calls).toEqual([[title], [screen.getByTestId('outside')]]);
    expect(nativeListener).toHaveBeenCalledTimes(2);
    document.removeEventListener('transitionend', nativeListener);
  });

  it('a card is drawn again when a field it shows changes, and not for any other field', () => {
    const two = (change: Partial<Station> = {}, group: Partial<StationGroup> = {}) =>
      hall([station('pc-1'), station('pc-2', change)], group);
    const draws = vi.mocked(tileGrid.syncTiles);
    const floor = (group: StationGroup) => <Floor groups={[group]} onMotion={() => undefined} />;
    const { rerender } = render(floor(two()));
    const drawsAfter = (group: StationGroup) => {
      draws.mockClear();
      rerender(floor(group));
      return draws.mock.calls.length;
    };
    const shown: (readonly [string, StationGroup])[] = [
      ...tileGrid.TILE_FIELDS.map((field) => [`station ${field}`, two({ [field]: 'occupied' })] as const),
      ['group key', two({}, { key: 'g-2' })],
      ['group name', two({}, { name: 'VIP' })],
      ['group color', two({}, { color: '#000' })],
      ['a station more', hall([station('pc-1'), station('pc-2'), station('pc-3')])],
    ];
    for (const [change, group] of shown) {
      expect([change, drawsAfter(group)]).toEqual([change, 1]);
      drawsAfter(two());
    }
    for (const field of ['host', 'hostname', 'cpu_usage', 'current_game', 'last_seen_at'] as const) {
      expect([field, drawsAfter(two({ [field]: 'changed' }))]).toEqual([field, 0]);
    }
  });
});
