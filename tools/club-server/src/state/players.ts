import { DEMO_TENANT_ID } from './records.ts';
import { iso, minutesFrom } from './time.ts';

export interface Player {
  id: string;
  tenant_id: string;
  username: string;
  full_name: string | null;
  phone: string | null;
  email: string | null;
  created_at: string;
  balance: number;
  total_sessions: number;
  total_playtime_minutes: number;
  last_session_at: string | null;
}

export interface BalanceTransaction {
  id: string;
  tenant_id: string;
  player_id: string;
  type: string;
  amount: number;
  balance_before: number;
  balance_after: number;
  note: string | null;
  created_at: string;
}

const DAY_MINUTES = 60 * 24;

type PlayerSeed = [
  id: string,
  username: string,
  joinedDaysAgo: number,
  balance: number,
  sessions: number,
  playtime: number,
];

// The players the floor, the reservations and the bar orders name, then enough regulars for a second page.
const NAMED_PLAYERS: PlayerSeed[] = [
  ['plr-aidar', 'aidar', 120, 4500, 38, 4110],
  ['plr-dana', 'dana_k', 95, 1200, 21, 1865],
  ['plr-timur', 'timur', 60, 0, 12, 845],
  ['plr-aruzhan', 'aruzhan', 14, 2500, 3, 240],
  ['plr-yerlan', 'yerlan_pro', 3, 15000, 0, 0],
];

const REGULARS = [
  'arman',
  'bekzat',
  'diana',
  'erzhan',
  'gulnaz',
  'ilyas',
  'kairat',
  'madina',
  'nurlan',
  'olzhas',
  'rustem',
  'saule',
  'talgat',
  'ulan',
  'zarina',
  'askar',
  'bota',
  'daulet',
];

export function seedPlayers(now: number): Player[] {
  const regulars = REGULARS.map((name, index): PlayerSeed => [
    `plr-${name}`,
    name,
    200 - index * 9,
    (index * 350) % 3000,
    index + 1,
    (index + 1) * 75,
  ]);
  return [...NAMED_PLAYERS, ...regulars].map(([id, username, joinedDaysAgo, balance, sessions, playtime]) => ({
    id,
    tenant_id: DEMO_TENANT_ID,
    username,
    full_name: null,
    phone: null,
    email: null,
    created_at: iso(minutesFrom(now, -joinedDaysAgo * DAY_MINUTES)),
    balance,
    total_sessions: sessions,
    total_playtime_minutes: playtime,
    last_session_at: sessions === 0 ? null : iso(minutesFrom(now, -DAY_MINUTES)),
  }));
}

type TransactionSeed = [
  player: string,
  type: string,
  amount: number,
  balanceAfter: number,
  minutesAgo: number,
  note: string | null,
];

/** Recent history of the named players, oldest first, ending at their seeded balances. */
export function seedTransactions(now: number): BalanceTransaction[] {
  const seeds: TransactionSeed[] = [
    ['plr-aidar', 'deposit', 5000, 5000, 3 * DAY_MINUTES, null],
    ['plr-aidar', 'session_charge', -1500, 3500, 2 * DAY_MINUTES, 'PC-02, 2 ч'],
    ['plr-aidar', 'admin_deposit', 1000, 4500, DAY_MINUTES, 'Бонус за турнир'],
    ['plr-dana', 'deposit', 2000, 2000, 2 * DAY_MINUTES, null],
    ['plr-dana', 'session_charge', -1000, 1000, DAY_MINUTES, null],
    ['plr-dana', 'refund', 200, 1200, 600, 'Сбой станции PC-03'],
    ['plr-timur', 'admin_deposit', 800, 800, 2 * DAY_MINUTES, null],
    ['plr-timur', 'admin_withdraw', -800, 0, DAY_MINUTES, 'Возврат наличными'],
    ['plr-aruzhan', 'deposit', 2500, 2500, 300, null],
    ['plr-yerlan', 'admin_deposit', 15000, 15000, 60, 'Оплата картой на кассе'],
  ];
  return seeds.map(([player, type, amount, balanceAfter, minutesAgo, note], index) => ({
    id: `txn-${String(index + 1).padStart(3, '0')}`,
    tenant_id: DEMO_TENANT_ID,
    player_id: player,
    type,
    amount,
    balance_before: balanceAfter - amount,
    balance_after: balanceAfter,
    note,
    created_at: iso(minutesFrom(now, -minutesAgo)),
  }));
}
