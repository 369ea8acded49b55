import type { PlayerResponse } from '../../services/players.service';

export const POSITIVE_COLOR = '#52c41a';
export const NEGATIVE_COLOR = '#ff4d4f';

/** 45m, 1h, 1h 5m. */
export function formatPlaytime(minutes: number): string {
  if (minutes < 60) return `${minutes}m`;
  const rest = minutes % 60;
  return rest === 0 ? `${Math.floor(minutes / 60)}h` : `${Math.floor(minutes / 60)}h ${rest}m`;
}

const TRANSACTION_KINDS = new Map<string, [label: string, color: string]>([
  ['admin_deposit', ['Пополнение', 'green']],
  ['admin_withdraw', ['Списание', 'red']],
  ['session_charge', ['Сессия', 'blue']],
  ['deposit', ['Пополнение', 'green']],
  ['withdraw', ['Списание', 'red']],
  ['refund', ['Возврат', 'orange']],
]);

export function getTransactionTypeLabel(type: string): string {
  return TRANSACTION_KINDS.get(type)?.[0] ?? type;
}

export function getTransactionTypeColor(type: string): string {
  return TRANSACTION_KINDS.get(type)?.[1] ?? 'default';
}

/** A balance of 0 counts as nothing on it, so it shows red like a debt. */
export const balanceColor = (balance: number) => (balance > 0 ? POSITIVE_COLOR : NEGATIVE_COLOR);

export interface PageFigures {
  activeNow: number;
  totalBalance: number;
  averageBalance: number;
}

/** Figures over the loaded page only; the average is rounded half up, 0 for an empty page. */
export function pageFigures(players: PlayerResponse[]): PageFigures {
  const totalBalance = players.reduce((sum, player) => sum + player.balance, 0);
  return {
    activeNow: players.filter((player) => player.active_sessions > 0).length,
    totalBalance,
    averageBalance: players.length === 0 ? 0 : Math.round(totalBalance / players.length),
  };
}
