import { hashPassword } from '../auth/passwords.ts';
import { seedBarMenu } from './bar.ts';
import { seedCashOperations } from './cash.ts';
import { seedMemberships } from './memberships.ts';
import { seedTariffs, seedTimeSlots, type Tariff } from './tariffs.ts';
import { seedGames } from './games.ts';
import { seedPCGroups } from './pcgroups.ts';
import type { ClubState } from './club.ts';
import {
  DEMO_TENANT_ID,
  type Order,
  type OrderStatus,
  type PlaySession,
  type StationResponse,
  type UserRecord,
} from './records.ts';
import { seedPlayers, seedTransactions } from './players.ts';
import { seedReservations } from './reservations.ts';
import { daysBefore, earlierToday, iso, minutesFrom } from './time.ts';

/** A small club: one tenant, its staff, its floor, today's and earlier days' play and bar orders. */
export interface DemoAccount {
  id: string;
  username: string;
  email: string;
  role: string;
  password: string;
  must_change_password?: boolean;
}

// Demo data, listed in the README and by `npm run accounts`; the accounts exist only in this stand-in.
export const DEMO_ACCOUNTS: readonly DemoAccount[] = [
  { id: 'usr-admin', username: 'admin', email: 'admin@zuno.club', role: 'club_admin', password: 'ZunoAdmin2026' },
  {
    id: 'usr-operator',
    username: 'operator',
    email: 'operator@zuno.club',
    role: 'club_operator',
    password: 'ZunoOperator2026',
  },
  {
    id: 'usr-manager',
    username: 'manager',
    email: 'manager@zuno.club',
    role: 'club_manager',
    password: 'ZunoManager2026',
  },
  {
    id: 'usr-newstaff',
    username: 'newstaff',
    email: 'newstaff@zuno.club',
    role: 'club_operator',
    password: 'ChangeMe2026',
    must_change_password: true,
  },
  { id: 'usr-player', username: 'player', email: 'player@zuno.club', role: 'player', password: 'ZunoPlayer2026' },
];

let demoUsers: UserRecord[] | undefined;

/** Hashing is slow on purpose, so the accounts are hashed once and copied on every reset. */
function seedUsers(): UserRecord[] {
  demoUsers ??= DEMO_ACCOUNTS.map(({ password, must_change_password, ...account }) => ({
    ...account,
    tenant_id: DEMO_TENANT_ID,
    password: hashPassword(password),
    must_change_password: must_change_password ?? false,
  }));
  return demoUsers.map((user) => ({ ...user }));
}

export function seedClub(now = Date.now()): ClubState {
  const tariffs = seedTariffs();
  return {
    users: seedUsers(),
    stations: seedStations(now),
    pcGroups: seedPCGroups(now),
    sessions: seedSessions(now, tariffs),
    reservations: seedReservations(now),
    orders: seedOrders(now),
    barMenu: seedBarMenu(),
    cashOperations: seedCashOperations(now),
    players: seedPlayers(now),
    transactions: seedTransactions(now),
    memberships: seedMemberships(now),
    tariffs,
    timeSlots: seedTimeSlots(),
    games: seedGames(),
  };
}

type StationSeed = Pick<StationResponse, 'id' | 'name' | 'host' | 'status'> & Partial<StationResponse>;

/** A full station record in the order of its fields; what the seed leaves out is empty. */
export function stationRecord(seed: StationSeed, now: number): StationResponse {
  const field = <K extends keyof StationResponse>(key: K, fallback: StationResponse[K]): StationResponse[K] =>
    (seed[key] as StationResponse[K] | undefined) ?? fallback;
  return {
    id: seed.id,
    tenant_id: field('tenant_id', DEMO_TENANT_ID),
    name: seed.name,
    host: seed.host,
    status: seed.status,
    notes: field('notes', null),
    config: field('config', null),
    created_at: field('created_at', iso(minutesFrom(now, -60 * 24 * 30))),
    updated_at: field('updated_at', iso(now)),
    last_seen_at: field('last_seen_at', null),
    group_id: field('group_id', null),
    hostname: field('hostname', null),
    os_info: field('os_info', null),
    hardware_id: field('hardware_id', null),
    client_version: field('client_version', null),
    cpu_usage: field('cpu_usage', null),
    memory_usage: field('memory_usage', null),
    gpu_usage: field('gpu_usage', null),
    current_game: field('current_game', null),
  };
}

function seedStations(now: number): StationResponse[] {
  const seen = iso(minutesFrom(now, -1));
  const running = (n: string, group: string) => ({
    group_id: group,
    hostname: `ZUNO-${n}`,
    os_info: 'Windows 11 Pro 23H2',
    hardware_id: `HW-${n}-7F3A`,
    client_version: '2.4.1',
    last_seen_at: seen,
  });
  const seeds: StationSeed[] = [
    {
      id: 'st-01',
      name: 'PC-01',
      host: 'AA:BB:CC:00:00:01',
      status: 'online',
      ...running('PC-01', 'grp-standard'),
      cpu_usage: 12,
      memory_usage: 38,
      gpu_usage: 5,
    },
    {
      id: 'st-02',
      name: 'PC-02',
      host: 'AA:BB:CC:00:00:02',
      status: 'occupied',
      ...running('PC-02', 'grp-standard'),
      cpu_usage: 64,
      memory_usage: 71,
      gpu_usage: 88,
      current_game: 'Counter Strike 2',
    },
    {
      id: 'st-03',
      name: 'PC-03',
      host: 'AA:BB:CC:00:00:03',
      status: 'occupied',
      ...running('PC-03', 'grp-standard'),
      cpu_usage: 55,
      memory_usage: 62,
      gpu_usage: 79,
      current_game: 'Dota 2',
    },
    {
      id: 'st-04',
      name: 'PC-04',
      host: 'AA:BB:CC:00:00:04',
      status: 'online',
      ...running('PC-04', 'grp-standard'),
      cpu_usage: 8,
      memory_usage: 30,
      gpu_usage: 2,
    },
    {
      id: 'st-05',
      name: 'PC-05',
      host: 'AA:BB:CC:00:00:05',
      status: 'offline',
      group_id: 'grp-standard',
      hostname: 'ZUNO-PC-05',
      last_seen_at: iso(minutesFrom(now, -180)),
    },
    {
      id: 'st-06',
      name: 'PC-06',
      host: '192.168.1.16',
      status: 'offline',
      group_id: 'grp-standard',
      notes: 'Сетевая карта без Wake-on-LAN',
    },
    {
      id: 'st-07',
      name: 'VIP-01',
      host: 'AA:BB:CC:00:01:01',
      status: 'maintenance',
      group_id: 'grp-vip',
      notes: 'Замена блока питания\nЖдём запчасть до пятницы',
    },
    {
      id: 'st-08',
      name: 'VIP-02',
      host: 'AA:BB:CC:00:01:02',
      status: 'suspended',
      group_id: 'grp-vip',
      notes: 'Приостановлен до оплаты лицензии',
    },
    {
      id: 'st-09',
      name: 'DESKTOP-4KQ2M7',
      host: 'AA:BB:CC:00:02:01',
      status: 'pending',
      hostname: 'DESKTOP-4KQ2M7',
      os_info: 'Windows 10 Pro 22H2',
      hardware_id: 'HW-4KQ2M7',
      client_version: '2.4.1',
      last_seen_at: seen,
    },
    {
      id: 'st-10',
      name: 'DESKTOP-9TR5X1',
      host: 'AA:BB:CC:00:02:02',
      status: 'pending',
      hostname: 'DESKTOP-9TR5X1',
      os_info: 'Windows 11 Home 23H2',
      hardware_id: 'HW-9TR5X1',
      client_version: '2.3.9',
      last_seen_at: seen,
    },
  ];
  return seeds.map((seed) => stationRecord(seed, now));
}

// Two sessions running and one ended today, then one ended on each of three earlier days, so that
// the day, the week and the month hold different sessions.
function seedSessions(now: number, tariffs: readonly Tariff[]): PlaySession[] {
  // Charged for the minutes seeded: in the first hours of a day the rows of today are drawn closer
  // together (`earlierToday`), while the day's takings stay the same.
  const session = (
    id: string,
    station: string,
    user: string,
    tariffId: string,
    minutes: number,
    startedAt: number,
    endedAt: number | null,
  ): PlaySession => {
    const pricePerMinute = tariffs.find((tariff) => tariff.id === tariffId)!.price_per_minute;
    return {
      id,
      station_id: station,
      user_id: user,
      status: endedAt === null ? 'active' : 'stopped',
      start_time: iso(startedAt),
      end_time: endedAt === null ? null : iso(endedAt),
      amount_charged: minutes * pricePerMinute,
      tenant_id: DEMO_TENANT_ID,
      tariff_id: tariffId,
      price_per_minute: pricePerMinute,
    };
  };
  const today = (minutesAgo: number) => earlierToday(now, minutesAgo);
  const earlier = (days: number, hours: number, minutes: number) => daysBefore(now, days, hours * 60 + minutes);
  return [
    session('ses-01', 'st-02', 'plr-aidar', 'trf-vip', 95, today(95), null),
    session('ses-02', 'st-03', 'plr-dana', 'trf-standard', 40, today(40), null),
    session('ses-03', 'st-01', 'plr-timur', 'trf-vip', 120, today(240), today(120)),
    session('ses-04', 'st-04', 'plr-aruzhan', 'trf-standard', 90, earlier(1, 19, 0), earlier(1, 20, 30)),
    // Into the small hours of the next day, on the night tariff.
    session('ses-05', 'st-01', 'plr-bekzat', 'trf-night', 150, earlier(3, 23, 10), earlier(2, 1, 40)),
    session('ses-06', 'st-07', 'plr-arman', 'trf-vip', 120, earlier(14, 16, 0), earlier(14, 18, 0)),
  ];
}

const BAR_ITEMS = {
  energy: { bar_item_id: 'bar-energy', item_name: 'Энергетик 0.45 л', unit_price: 900 },
  cola: { bar_item_id: 'bar-cola', item_name: 'Кола 0.5 л', unit_price: 600 },
  water: { bar_item_id: 'bar-water', item_name: 'Вода 0.5 л', unit_price: 300 },
  chips: { bar_item_id: 'bar-chips', item_name: 'Чипсы с паприкой', unit_price: 700 },
  pizza: { bar_item_id: 'bar-pizza', item_name: 'Пицца Маргарита', unit_price: 2900 },
  coffee: { bar_item_id: 'bar-coffee', item_name: 'Американо', unit_price: 800 },
};

type Line = [keyof typeof BAR_ITEMS, number];

function seedOrders(now: number): Order[] {
  let number = 1040;
  const order = (
    status: OrderStatus,
    user: string,
    station: string | undefined,
    placedAt: number,
    lines: Line[],
    notes?: string,
  ): Order => {
    number += 1;
    const id = `ord-${number}`;
    const items = lines.map(([item, quantity], index) => ({
      id: `${id}-${index + 1}`,
      ...BAR_ITEMS[item],
      quantity,
      subtotal: BAR_ITEMS[item].unit_price * quantity,
    }));
    const stamp = (minutesLater: number) => iso(Math.min(now, minutesFrom(placedAt, minutesLater)));
    const reached = (step: OrderStatus) => ORDER_CHAIN.indexOf(status) >= ORDER_CHAIN.indexOf(step);
    return {
      id,
      tenant_id: DEMO_TENANT_ID,
      user_id: user,
      ...(station && { station_id: station }),
      order_number: number,
      total_price: items.reduce((sum, item) => sum + item.subtotal, 0),
      status,
      ...(notes && { notes }),
      items,
      created_at: iso(placedAt),
      ...(reached('confirmed') && { confirmed_at: stamp(2) }),
      ...(reached('ready') && { ready_at: stamp(10) }),
      ...(reached('delivered') && { delivered_at: stamp(12) }),
    };
  };
  const yesterday = (minutes: number) => daysBefore(now, 1, minutes);
  return [
    order('delivered', 'plr-timur', 'st-01', yesterday(600), [
      ['pizza', 1],
      ['cola', 2],
    ]),
    order('delivered', 'plr-aidar', 'st-02', yesterday(700), [['energy', 2]]),
    order('pending', 'plr-yerlan', undefined, yesterday(800), [['water', 1]], 'Забыли закрыть вчера'),
    order('delivered', 'plr-timur', 'st-01', earlierToday(now, 200), [['coffee', 1]]),
    order('cancelled', 'plr-dana', 'st-03', earlierToday(now, 90), [['chips', 1]], 'Гость передумал'),
    order('ready', 'plr-aidar', 'st-02', earlierToday(now, 30), [
      ['pizza', 1],
      ['water', 1],
    ]),
    order('preparing', 'plr-dana', 'st-03', earlierToday(now, 20), [['coffee', 2]]),
    order('confirmed', 'plr-aidar', 'st-02', earlierToday(now, 12), [
      ['chips', 2],
      ['cola', 1],
    ]),
    order('pending', 'plr-dana', 'st-03', earlierToday(now, 5), [['energy', 1]]),
    order(
      'pending',
      'plr-aruzhan',
      undefined,
      earlierToday(now, 2),
      [
        ['cola', 1],
        ['chips', 1],
      ],
      'Принесу к стойке сам',
    ),
  ];
}

/** Forward order of the statuses that stamp a time; cancelled is off the chain. */
const ORDER_CHAIN: OrderStatus[] = ['pending', 'confirmed', 'preparing', 'ready', 'delivered'];
