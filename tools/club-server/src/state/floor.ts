import type { PCGroup } from './pcgroups.ts';
import { DEMO_TENANT_ID, type StationResponse, type StationStatus } from './records.ts';
import { stationRecord } from './seed.ts';
import { iso, minutesFrom } from './time.ts';

/** A large floor for measuring the console: `stations` stations in `groups` groups of about equal size. */
export interface FloorPlan {
  stations: number;
  groups: number;
  /** Moves every station one step on along the status cycle per unit, so each step changes every station. */
  shift: number;
}

// No two neighbours alike, the last unlike the first: one step of `shift` changes every station's status.
const STATUS_CYCLE: StationStatus[] = [
  'online',
  'occupied',
  'offline',
  'online',
  'occupied',
  'maintenance',
  'online',
  'occupied',
  'pending',
  'offline',
];
const GROUP_COLOURS = [
  '#1890ff',
  '#722ed1',
  '#13c2c2',
  '#52c41a',
  '#faad14',
  '#eb2f96',
  '#fa541c',
  '#2f54eb',
  '#a0d911',
  '#fadb14',
];
const GAMES = ['Counter Strike 2', 'Dota 2', 'Valorant', 'Fortnite', 'League of Legends'];

const twoDigits = (n: number) => String(n).padStart(2, '0');
const hex = (n: number) => n.toString(16).toUpperCase().padStart(2, '0');

export function floorOf(
  { stations, groups, shift }: FloorPlan,
  now = Date.now(),
): { stations: StationResponse[]; pcGroups: PCGroup[] } {
  const since = iso(minutesFrom(now, -60 * 24 * 30));
  const pcGroups: PCGroup[] = Array.from({ length: groups }, (_, g) => ({
    id: `grp-${twoDigits(g + 1)}`,
    tenant_id: DEMO_TENANT_ID,
    name: `Зал ${g + 1}`,
    description: null,
    color: GROUP_COLOURS[g % GROUP_COLOURS.length]!,
    priority: groups - g,
    created_at: since,
    updated_at: since,
  }));
  const digits = String(stations).length;
  const rows = Array.from({ length: stations }, (_, i) => {
    const status = STATUS_CYCLE[(i + shift) % STATUS_CYCLE.length]!;
    const running = status === 'online' || status === 'occupied';
    const name = `PC-${String(i + 1).padStart(digits, '0')}`;
    return stationRecord(
      {
        id: `st-${String(i + 1).padStart(digits, '0')}`,
        name,
        host: `AA:BB:CC:${hex((i >> 16) & 0xff)}:${hex((i >> 8) & 0xff)}:${hex(i & 0xff)}`,
        status,
        group_id: pcGroups[Math.floor((i * groups) / stations)]!.id,
        hostname: `ZUNO-${name}`,
        os_info: 'Windows 11 Pro 23H2',
        client_version: '2.4.1',
        last_seen_at: iso(minutesFrom(now, running ? -1 : -(i % 300) - 5)),
        cpu_usage: running ? (i * 7 + shift * 13) % 100 : null,
        memory_usage: running ? (i * 11 + shift * 5) % 100 : null,
        gpu_usage: running ? (i * 3 + shift * 17) % 100 : null,
        current_game: status === 'occupied' ? GAMES[i % GAMES.length]! : null,
      },
      now,
    );
  });
  return { stations: rows, pcGroups };
}
