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

/** Stations by group in the order of the group list, the unplaced ones last; empty groups are left out. */
export function buildStationMap(stations: unknown, groups: unknown, search: string): StationGroup[] {
  const needle = search.toLowerCase();
  const shown = asList<Station>(stations).filter((station) => needle === '' || matches(station, needle));
  const groupList = asList<GroupLike>(groups);
  const known = new Set(groupList.map((group) => group.id));

  const placed: StationGroup[] = groupList.map((group) => ({
    key: group.id,
    name: group.name,
    color: group.color || DEFAULT_GROUP_COLOR,
    stations: shown.filter((station) => station.group_id === group.id),
  }));
  const unplaced = shown.filter((station) => !station.group_id || !known.has(station.group_id));
  return [...placed, { ...UNGROUPED, stations: unplaced }].filter((group) => group.stations.length > 0);
}
