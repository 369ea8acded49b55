import { DesktopOutlined } from '@ant-design/icons';
import type { QueryKey } from '@tanstack/react-query';
import { Button, Card, Empty, Select, Space, Tooltip } from 'antd';
import { FetchingReloadIcon } from '../../components/FetchingReloadIcon';
import type { StationResponse } from '../../services/station.service';
import { StationBulkBar } from './StationBulkBar';
import { StationTable, type ActionStation } from './StationTable';
import { statusOptions, type CommandKey } from './stationOptions';
import type { StationActions } from './useStationActions';

interface StationsCardProps {
  stations: StationResponse[];
  /** When the list was last loaded. */
  loadedAt: number;
  loading: boolean;
  /** The list's entry in the cache, whose loads the refresh button shows. */
  listKey: QueryKey;
  onRefresh: () => void;
  filter: string;
  onFilter: (status: string) => void;
  ticked: string[];
  onTick: (ids: string[]) => void;
  actions: StationActions;
  onAdd: () => void;
  onOpen: (station: StationResponse) => void;
  onApprove: (station: ActionStation) => void;
  onReject: (station: ActionStation) => void;
  onCommand: (station: ActionStation, key: CommandKey) => void;
}

/** The station list with its filter and refresh, the actions on the ticked rows, and the way to add a station. */
export function StationsCard({
  stations,
  loading,
  listKey,
  onRefresh,
  filter,
  onFilter,
  ticked,
  onTick,
  actions,
  onAdd,
  ...rows
}: StationsCardProps) {
  return (
    <Card
      className="glass-effect"
      style={{ borderRadius: 12 }}
      title={
        <Space>
          <DesktopOutlined />
          <span role="heading" aria-level={2}>
            Stations
          </span>
        </Space>
      }
      extra={
        <Space>
          <Select
            style={{ width: 180 }}
            value={filter}
            options={statusOptions}
            onChange={onFilter}
            aria-label="Status filter"
          />
          <Tooltip title="Refresh">
            <Button aria-label="Refresh" icon={<FetchingReloadIcon queryKey={listKey} />} onClick={onRefresh} />
          </Tooltip>
          <Button type="primary" icon={<DesktopOutlined />} onClick={onAdd}>
            Add Station
          </Button>
        </Space>
      }
    >
      {stations.length === 0 && !loading ? (
        <Empty description="No stations found">
          <Button type="primary" onClick={onAdd}>
            Add First Station
          </Button>
        </Empty>
      ) : (
        <>
          {ticked.length > 0 && (
            <StationBulkBar
              count={ticked.length}
              waking={actions.bulkWake.isPending}
              commanding={actions.bulkCommand.isPending}
              onWake={() => actions.bulkWake.mutate(ticked)}
              onCommand={(commandType) => actions.bulkCommand.mutate({ stationIds: ticked, commandType })}
              onClear={() => onTick([])}
            />
          )}
          <StationTable
            stations={stations}
            loading={loading}
            ticked={ticked}
            onTick={onTick}
            approving={actions.approve.isPending}
            waking={actions.wake.isPending}
            {...rows}
          />
        </>
      )}
    </Card>
  );
}
