import { formatText } from './format';

// The floor's colours and words for station states, on the dashboard and the session start; any other
// state is grey and shown as it came.
const STATION_LOOK = new Map<string, { color: string; text: string }>([
  ['online', { color: '#52c41a', text: 'Свободен' }],
  ['offline', { color: '#d9d9d9', text: 'Офлайн' }],
  ['occupied', { color: '#1890ff', text: 'Занят' }],
  ['maintenance', { color: '#faad14', text: 'Обслуживание' }],
]);

const OTHER_COLOR = '#d9d9d9';

export function getStationColor(status: unknown): string {
  return (typeof status === 'string' && STATION_LOOK.get(status)?.color) || OTHER_COLOR;
}

/** The states the dashboard has a colour of its own for. */
export const COLOURED_STATES: readonly string[] = [...STATION_LOOK.keys()];

/** A row without a status (a pushed one may lack it) shows the placeholder of an absent value. */
export function getStatusText(status: unknown): string {
  return (typeof status === 'string' && STATION_LOOK.get(status)?.text) || formatText(status);
}
