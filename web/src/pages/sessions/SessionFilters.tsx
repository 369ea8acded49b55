import { Card, Segmented } from 'antd';
import { smallCard } from './SessionStats';

export type StatusFilter = 'active' | 'paused' | 'stopped' | 'all';

const FILTERS: { label: string; value: StatusFilter }[] = [
  { label: 'Активные', value: 'active' },
  { label: 'На паузе', value: 'paused' },
  { label: 'Завершённые', value: 'stopped' },
  { label: 'Все', value: 'all' },
];

export function SessionFilters({ value, onChange }: { value: StatusFilter; onChange: (value: StatusFilter) => void }) {
  return (
    <Card {...smallCard} style={{ ...smallCard.style, marginBottom: 16 }}>
      <Segmented<StatusFilter> options={FILTERS} value={value} onChange={onChange} />
    </Card>
  );
}
