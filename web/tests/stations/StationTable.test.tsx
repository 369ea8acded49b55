import { render } from '@testing-library/react';
import type { ComponentType } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { StationResponse } from '../../src/services/station.service';
import { StationTable } from '../../src/pages/stations/StationTable';

// Each cell of a row draws one part that no other cell draws: a draw of that part is a draw of its cell.
const { drawn, counted } = await vi.hoisted(async () => {
  const { createElement } = await import('react');
  const drawn = new Set<string>();
  const counted =
    <P extends object>(cell: string, Part: ComponentType<P>, only: (props: P) => boolean = () => true) =>
    (props: P) => {
      if (only(props)) drawn.add(cell);
      return createElement(Part, props);
    };
  return { drawn, counted };
});
vi.mock('../../src/components/plain/PlainIcon', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../../src/components/plain/PlainIcon')>();
  const { DesktopOutlined } = await import('@ant-design/icons-svg');
  return { ...actual, PlainIcon: counted('station', actual.PlainIcon, ({ icon }) => icon === DesktopOutlined) };
});
vi.mock('../../src/components/plain/PlainTag', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../../src/components/plain/PlainTag')>();
  return { ...actual, PlainTag: counted('status', actual.PlainTag) };
});
vi.mock('../../src/components/plain/PlainProgress', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../../src/components/plain/PlainProgress')>();
  return { ...actual, SmallProgressBar: counted('hardware', actual.SmallProgressBar) };
});
vi.mock('../../src/components/plain/ClickDropdown', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../../src/components/plain/ClickDropdown')>();
  return { ...actual, ClickDropdown: counted('actions', actual.ClickDropdown) };
});

const STATION: StationResponse = {
  id: 'pc-1',
  tenant_id: 'club-1',
  name: 'PC-1',
  host: 'AA:BB:01',
  status: 'online',
  notes: null,
  config: null,
  created_at: '2026-03-01T10:00:00Z',
  updated_at: '2026-03-01T10:00:00Z',
  last_seen_at: null,
  hostname: 'pc-1-host',
  client_version: '1.4.2',
  cpu_usage: 20,
  memory_usage: 30,
  gpu_usage: 10,
  current_game: null,
};
const CHANGED: { [F in keyof StationResponse]-?: StationResponse[F] } = {
  id: 'pc-9',
  tenant_id: 'club-2',
  name: 'PC-9',
  host: 'AA:BB:09',
  status: 'offline',
  notes: 'Замена мыши',
  config: {},
  created_at: '2026-03-02T10:00:00Z',
  updated_at: '2026-03-02T10:00:00Z',
  last_seen_at: '2026-03-02T10:00:00Z',
  group_id: 'g-1',
  hostname: 'pc-9-host',
  os_info: 'Linux',
  hardware_id: 'hw-9',
  client_version: '1.5.0',
  cpu_usage: 55,
  memory_usage: 65,
  gpu_usage: 75,
  current_game: 'Шахматы',
};
// The fields each cell shows, the actions' cell also those its handlers are handed.
const SHOWN = {
  station: ['name', 'host', 'status'],
  status: ['status'],
  hardware: ['cpu_usage', 'memory_usage'],
  actions: ['id', 'name', 'status'],
};

const noop = () => undefined;
const TABLE = { loadedAt: 0, loading: false, ticked: [], approving: false, waking: false };
const HANDLERS = { onTick: noop, onOpen: noop, onApprove: noop, onReject: noop, onCommand: noop };
const table = (station: StationResponse) => <StationTable stations={[station]} {...TABLE} {...HANDLERS} />;

describe('the station table', () => {
  // A new id is a new row, drawn whole: it says nothing of what a cell compares.
  const fields = (Object.keys(CHANGED) as (keyof StationResponse)[]).filter((field) => field !== 'id');
  it.each(fields)('a fetch that changes the field %s draws again the cells that show it and no other', (field) => {
    const { rerender } = render(table(STATION));
    drawn.clear();
    rerender(table({ ...STATION, [field]: CHANGED[field] }));
    const showing = Object.keys(SHOWN).filter((cell) => SHOWN[cell as keyof typeof SHOWN].includes(field));
    expect([...drawn].sort()).toEqual(showing.sort());
  });
});
