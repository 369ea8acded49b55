import { Card, Select, Table, type TableColumnsType } from 'antd';
import { useEffect, useState, type Key } from 'react';
import { formatRelativeTime, statusLabel } from '../../src/pages/stations/stationFormat';
import { statusOptions } from '../../src/pages/stations/stationOptions';
import { listStations, type StationResponse } from '../../src/services/station.service';
import { storedSession } from './session';

const percent = (value: number | null | undefined) => `${Math.round(value ?? 0)}%`;

// The stations page's columns, each cell plain text.
const columns: TableColumnsType<StationResponse> = [
  { title: 'Station', key: 'station', render: (_, station) => `${station.name} ${station.host ?? ''}` },
  { title: 'Status', key: 'status', width: 140, render: (_, station) => statusLabel(station.status) },
  {
    title: 'Last Seen',
    key: 'last_seen_at',
    width: 120,
    render: (_, station) => formatRelativeTime(station.last_seen_at),
  },
  {
    title: 'Hardware',
    key: 'hardware',
    width: 200,
    render: (_, station) => `CPU ${percent(station.cpu_usage)} RAM ${percent(station.memory_usage)}`,
  },
  { title: 'Actions', key: 'actions', width: 120, render: () => '' },
];

/**
 * The station list at its lightest: the filter, and one plain table of the same columns, pages and
 * ticks, in the frosted card the console's list must have (its backdrop blur is much of a frame's
 * cost where the browser composites without a graphics card, as the bench's does).
 */
export function BaselineStations({ filter, onFilter }: { filter: string; onFilter: (status: string) => void }) {
  const [stations, setStations] = useState<StationResponse[]>([]);
  const [ticked, setTicked] = useState<Key[]>([]);

  useEffect(() => {
    const { token, tenantId } = storedSession();
    listStations(token, filter ? { status: filter } : {}, tenantId).then(setStations, () => undefined);
  }, [filter]);

  return (
    <Card className="glass-effect" style={{ borderRadius: 12 }}>
      <Select
        style={{ width: 180 }}
        value={filter}
        options={statusOptions}
        onChange={onFilter}
        aria-label="Status filter"
      />
      <Table<StationResponse>
        rowKey="id"
        columns={columns}
        dataSource={stations}
        pagination={{ defaultPageSize: 10, showSizeChanger: true }}
        scroll={{ x: 800 }}
        rowSelection={{ selectedRowKeys: ticked, onChange: setTicked }}
      />
    </Card>
  );
}
