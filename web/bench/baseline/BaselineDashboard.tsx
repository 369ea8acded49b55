import { Card } from 'antd';
import { useEffect, useState } from 'react';
import { getStationColor } from '../../src/shared/stationStatus';
import { listPCGroups, type PCGroupResponse } from '../../src/services/pcgroups.service';
import { listStations, type Station } from '../../src/services/station.service';
import { websocketService } from '../../src/services/websocket.service';
import { storedSession } from './session';

declare global {
  interface Window {
    baselineRefresh?: () => Promise<void>;
  }
}

const grid = { display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(100px, 1fr))', gap: 8 };

/** The floor at its lightest: one card per group, one element per station. */
export function BaselineDashboard() {
  const [stations, setStations] = useState<Station[]>([]);
  const [groups, setGroups] = useState<PCGroupResponse[]>([]);
  // Shown as the console's refresh button shows it, so that a refresh that changes no tile is drawn too.
  const [fetching, setFetching] = useState(false);

  useEffect(() => {
    const { token, tenantId } = storedSession();
    const refresh = () => {
      setFetching(true);
      return listStations(token, {}, tenantId)
        .then(setStations, () => undefined)
        .finally(() => setFetching(false));
    };
    void refresh();
    listPCGroups(token, tenantId).then(setGroups, () => undefined);
    // The bench calls this where the console's poll would fire.
    window.baselineRefresh = refresh;
    const unsubscribe = websocketService.subscribe((message) => {
      if (message?.type === 'update' && Array.isArray(message.data?.stations))
        setStations(message.data.stations as unknown as Station[]);
    });
    return () => {
      unsubscribe();
      delete window.baselineRefresh;
    };
  }, []);

  const byGroup = new Map<string, Station[]>();
  for (const station of stations) {
    const key = station.group_id ?? '';
    const members = byGroup.get(key);
    if (members) members.push(station);
    else byGroup.set(key, [station]);
  }
  return (
    <div aria-busy={fetching}>
      {groups.map((group) => (
        <Card key={group.id} size="small" title={group.name} style={{ marginBottom: 12 }}>
          <div style={grid}>
            {(byGroup.get(group.id) ?? []).map((station) => (
              <div
                key={station.id}
                data-testid="station-tile"
                style={{ padding: 12, border: `2px solid ${getStationColor(station.status)}` }}
              >
                {station.name}
              </div>
            ))}
          </div>
        </Card>
      ))}
    </div>
  );
}
