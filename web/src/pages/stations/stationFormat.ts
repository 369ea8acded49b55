import type { TagStatusColor } from '../../components/plain/PlainTag';
import type { StationResponse } from '../../services/station.service';
import { ABSENT, momentOf, textOf } from '../../shared/format';

const TAG_COLOURS: Record<string, TagStatusColor> = {
  online: 'success',
  offline: 'default',
  occupied: 'default',
  pending: 'warning',
  maintenance: 'processing',
  suspended: 'error',
};

/** The tag colour preset of a status; values the console does not know look like "offline". */
export const statusColor = (status: unknown): TagStatusColor =>
  (typeof status === 'string' && Object.hasOwn(TAG_COLOURS, status) && TAG_COLOURS[status]) || 'default';

export function statusLabel(status: unknown): string {
  if (status === 'pending') return 'Pending Approval';
  return textOf(status)?.replace(/\b\w/g, (letter) => letter.toUpperCase()) ?? ABSENT;
}

const FULL_DATE = new Intl.DateTimeFormat('ru-RU', {
  day: '2-digit',
  month: '2-digit',
  year: 'numeric',
  hour: '2-digit',
  minute: '2-digit',
});

export function formatFullDate(value: unknown): string {
  const moment = momentOf(value);
  return moment ? FULL_DATE.format(moment.toDate()) : ABSENT;
}

/** A time that is missing or does not parse reads as never seen. */
export function formatRelativeTime(value: unknown, now = Date.now()): string {
  const moment = momentOf(value);
  if (!moment) return 'Never';
  const seconds = Math.floor((now - moment.valueOf()) / 1000);
  if (seconds < 60) return `${seconds}s ago`;
  if (seconds < 3600) return `${Math.floor(seconds / 60)}m ago`;
  if (seconds < 86400) return `${Math.floor(seconds / 3600)}h ago`;
  return formatFullDate(value);
}

/** Load figures above this are drawn in red. */
const HIGH_LOAD = 80;

export const loadColor = (value: number, normal: string) => (value > HIGH_LOAD ? '#ff4d4f' : normal);

export const hasLoadFigures = (station: Pick<StationResponse, 'cpu_usage' | 'memory_usage'>) =>
  Boolean(station.cpu_usage) || Boolean(station.memory_usage);

export const countByStatus = (stations: StationResponse[], status: string) =>
  stations.filter((station) => station.status === status).length;
