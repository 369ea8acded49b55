import type { Station } from '../../services/station.service';
import { asList } from './stationFigures';

export interface GroupLike {
  id: string;
  name: string;
  color?: string | null;
}

export interface StationGroup {
  key: string;
  name: string;
  color: string;
  stations: Station[];
}

const DEFAULT_GROUP_COLOR = '#1890ff';
const UNGROUPED = { key: 'ungrouped', name: 'Без группы', color: '#999' };

function matches(station: Station, needle: string): boolean {
  return [station.name, station.hostname, station.host].some(
    (field) => typeof field === 'string' && field.toLowerCase().includes(needle),
  );
}

/**
 * Stations by group in the order of the group list, the unplaced ones last; empty groups are left out.
 * One pass over the stations, so a large floor costs no more per group.
 */
export function buildStationMap(stations: unknown, groups: unknown, search: string): StationGroup[] {
  const needle = search.toLowerCase();
  const placed = new Map<string, StationGroup>();
  for (const { id, name, color } of asList<GroupLike>(groups)) {
    if (!placed.has(id)) placed.set(id, { key: id, name, color: color || DEFAULT_GROUP_COLOR, stations: [] });
  }
  const unplaced: StationGroup = { ...UNGROUPED, stations: [] };
  for (const station of asList<Station>(stations)) {
    if (needle !== '' && !matches(station, needle)) continue;
    ((station.group_id && placed.get(station.group_id)) || unplaced).stations.push(station);
  }
  return [...placed.values(), unplaced].filter((group) => group.stations.length > 0);
}
