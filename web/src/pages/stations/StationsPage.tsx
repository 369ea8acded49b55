import { DesktopOutlined, ExclamationCircleOutlined, ReloadOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { Alert, App, Button, Card, Empty, Form, Select, Space, Spin, Tooltip } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router-dom';
import { getStation, listStations, type StationResponse } from '../../services/station.service';
import { useAuth } from '../../shared/auth';
import { CreateStationDialog, MessageDialog, NotesDialog, type MessageValues, type NotesValues } from './StationDialogs';
import { StationBulkBar } from './StationBulkBar';
import { StationDrawer, type DrawerTab } from './StationDrawer';
import { StationStats } from './StationStats';
import { StationTable } from './StationTable';
import { countByStatus } from './stationFormat';
import { statusOptions, type CommandKey } from './stationOptions';
import { stationQueryKey, stationsQueryKey, useStationActions, type CreateStationValues } from './useStationActions';

const LIST_POLL_MS = 30_000;
const DETAILS_POLL_MS = 10_000;

export default function StationsPage() {
  // The texts are fixed, but a language change still renders the page afresh.
  useTranslation();
  const { initialized, isAuthenticated, token, tenantId } = useAuth();
  const ready = initialized && isAuthenticated && Boolean(tenantId);
  const { modal } = App.useApp();

  // The filter lives in the address, so links, the pending redirect and the history all set it.
  const [searchParams, setSearchParams] = useSearchParams();
  const filter = searchParams.get('status') ?? '';
  const setFilter = (status: string) => setSearchParams(status ? { status } : {});

  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [tab, setTab] = useState<DrawerTab>('details');
  const [ticked, setTicked] = useState<string[]>([]);
  const [createOpen, setCreateOpen] = useState(false);
  const [notesOpen, setNotesOpen] = useState(false);
  const [messageOpen, setMessageOpen] = useState(false);
  const [createForm] = Form.useForm<CreateStationValues>();
  const [notesForm] = Form.useForm<NotesValues>();
  const [messageForm] = Form.useForm<MessageValues>();

  const listKey = stationsQueryKey(tenantId, filter);
  const list = useQuery({
    queryKey: listKey,
    queryFn: () => listStations(token, filter ? { status: filter } : {}, tenantId),
    enabled: ready,
    refetchInterval: LIST_POLL_MS,
  });
  const details = useQuery({
    queryKey: stationQueryKey(selectedId),
    queryFn: () => getStation(selectedId!, token, tenantId),
    enabled: ready && selectedId !== null,
    refetchInterval: DETAILS_POLL_MS,
  });

  const actions = useStationActions({
    token,
    tenantId,
    listKey,
    onCreated: () => {
      createForm.resetFields();
      setCreateOpen(false);
    },
    onNotesSaved: () => {
      setNotesOpen(false);
      notesForm.resetFields();
    },
    onRejected: () => setSelectedId(null),
    onBulkDone: () => setTicked([]),
  });

  if (!initialized) {
    return (
      <div style={{ height: '50vh', display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
        <Spin size="large" />
      </div>
    );
  }

  const stations = list.data ?? [];
  const pendingCount = countByStatus(stations, 'pending');

  const confirmReject = (station: StationResponse, content: string) =>
    modal.confirm({ title: 'Reject Station?', content, onOk: () => actions.reject.mutate(station.id) });

  const runCommand = (station: StationResponse, key: CommandKey) => {
    if (key === 'wake') actions.wake.mutate(station.id);
    else if (key === 'show_message') {
      setSelectedId(station.id);
      setMessageOpen(true);
    } else actions.command.mutate({ stationId: station.id, commandType: key });
  };

  const sendMessage = ({ message, duration }: MessageValues) => {
    setMessageOpen(false);
    messageForm.resetFields();
    if (selectedId === null) return;
    actions.command.mutate({ stationId: selectedId, commandType: 'show_message', payload: { message, duration: duration ?? 10 } });
  };

  return (
    <div style={{ padding: '0 24px 24px' }}>
      <StationStats stations={stations} />
      {pendingCount > 0 && (
        <Alert
          type="warning"
          showIcon
          icon={<ExclamationCircleOutlined />}
          style={{ marginBottom: 16, borderRadius: 8 }}
          message={`${pendingCount} station(s) awaiting approval`}
          description="New stations have registered and need your approval before they can be used."
          action={
            <Button size="small" onClick={() => setFilter('pending')}>
              View Pending
            </Button>
          }
        />
      )}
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
            <Select style={{ width: 180 }} value={filter} options={statusOptions} onChange={setFilter} aria-label="Status filter" />
            <Tooltip title="Refresh">
              <Button aria-label="Refresh" icon={<ReloadOutlined spin={list.isFetching} />} onClick={() => void list.refetch()} />
            </Tooltip>
            <Button type="primary" icon={<DesktopOutlined />} onClick={() => setCreateOpen(true)}>
              Add Station
            </Button>
          </Space>
        }
      >
        {stations.length === 0 && !list.isLoading ? (
          <Empty description="No stations found">
            <Button type="primary" onClick={() => setCreateOpen(true)}>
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
                onClear={() => setTicked([])}
              />
            )}
            <StationTable
              stations={stations}
              loading={list.isLoading}
              ticked={ticked}
              onTick={setTicked}
              onOpen={(station) => {
                setSelectedId(station.id);
                setTab('details');
              }}
              approving={actions.approve.isPending}
              waking={actions.wake.isPending}
              onApprove={(station) => actions.approve.mutate(station.id)}
              onReject={(station) => confirmReject(station, `Are you sure you want to reject "${station.name}"?`)}
              onCommand={runCommand}
            />
          </>
        )}
      </Card>
      <StationDrawer
        open={selectedId !== null}
        station={details.data}
        loading={details.isLoading}
        tab={tab}
        onTab={setTab}
        onClose={() => setSelectedId(null)}
        approving={actions.approve.isPending}
        commanding={actions.command.isPending}
        waking={actions.wake.isPending}
        onApprove={(station) => actions.approve.mutate(station.id)}
        onReject={(station) => confirmReject(station, 'This will permanently remove the station.')}
        onCommand={runCommand}
        onEditNotes={(station) => {
          notesForm.setFieldsValue({ notes: station.notes ?? '' });
          setNotesOpen(true);
        }}
      />
      <CreateStationDialog
        form={createForm}
        open={createOpen}
        busy={actions.create.isPending}
        onSubmit={(values) => actions.create.mutate(values)}
        onCancel={() => setCreateOpen(false)}
      />
      <NotesDialog
        form={notesForm}
        open={notesOpen}
        busy={actions.saveNotes.isPending}
        onSubmit={({ notes }) => actions.saveNotes.mutate({ stationId: selectedId, notes })}
        onCancel={() => setNotesOpen(false)}
      />
      <MessageDialog form={messageForm} open={messageOpen} onSubmit={sendMessage} onCancel={() => setMessageOpen(false)} />
    </div>
  );
}
