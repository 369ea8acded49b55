import { DEMO_TENANT_ID } from './records.ts';
import { iso, minutesFrom } from './time.ts';

export interface PCGroup {
  id: string;
  tenant_id: string;
  name: string;
  description: string | null;
  color: string | null;
  priority: number;
  created_at: string;
  updated_at: string;
}

type GroupSeed = Pick<PCGroup, 'id' | 'name' | 'description' | 'color' | 'priority'>;

// The two groups the seeded stations and reservations name, and one without description or colour.
const GROUPS: GroupSeed[] = [
  { id: 'grp-vip', name: 'VIP Zone', description: 'Кресла и мониторы 240 Гц', color: '#722ed1', priority: 10 },
  { id: 'grp-standard', name: 'Standard', description: 'Основной зал', color: '#1890ff', priority: 5 },
  { id: 'grp-economy', name: 'Economy', description: null, color: null, priority: 0 },
];

export function seedPCGroups(now: number): PCGroup[] {
  const since = iso(minutesFrom(now, -60 * 24 * 30));
  return GROUPS.map(({ id, ...group }) => ({
    id,
    tenant_id: DEMO_TENANT_ID,
    ...group,
    created_at: since,
    updated_at: since,
  }));
}
