import { useQuery } from '@tanstack/react-query';
import { App, Spin } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { stationQueries } from '../../services/station.queries';
import type { StationResponse } from '../../services/station.service';
import { useAuth } from '../../shared/auth';
import { useFormDialog } from '../../shared/hooks/useFormDialog';
import { useStableHandler } from '../../shared/hooks/useStableHandler';
import {
  CreateStationDialog,
  MessageDialog,
  NotesDialog,
  type MessageValues,
  type NotesValues,
} from './StationDialogs';
import { PendingStationsAlert } from './PendingStationsAlert';
import { StationDrawer, type DrawerTab } from './StationDrawer';
import { StationsCard } from './StationsCard';
import { StationStats } from './StationStats';
import type { ActionStation } from './StationTable';
import { countByStatus } from './stationFormat';
import type { CommandKey } from './stationOptions';
import { useStationActions, type CreateStationValues } from './useStationActions';
import { useStatusFilter } from './useStatusFilter';

const LIST_POLL_MS = 30_000;
const DETAILS_POLL_MS = 10_000;
const NO_STATIONS: StationResponse[] = [];

export default function StationsPage() {
  // The texts are fixed, but a language change still renders the page afresh.
  useTranslation();
  const { initialized, isAuthenticated, token, tenantId } = useAuth();
  const ready = initialized && isAuthenticated && Boolean(tenantId);
  const { modal } = App.useApp();

  const [filter, setFilter] = useStatusFilter();

  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [tab, setTab] = useState<DrawerTab>('details');
  const [ticked, setTicked] = useState<string[]>([]);
  const createDialog = useFormDialog<CreateStationValues>();
  const notesDialog = useFormDialog<NotesValues>();
  const messageDialog = useFormDialog<MessageValues>();

  const listQuery = stationQueries.list(token, tenantId, filter);
  const list = useQuery({
    ...listQuery,
    enabled: ready,
    refetchInterval: LIST_POLL_MS,
  });
  const details = useQuery({
    ...stationQueries.detail(token, tenantId, selectedId),
    enabled: ready && selectedId !== null,
    refetchInterval: DETAILS_POLL_MS,
  });

  const actions = useStationActions({
    token,
    tenantId,
    filter,
    onCreated: createDialog.close,
    onNotesSaved: notesDialog.close,
    onRejected: () => setSelectedId(null),
    onBulkDone: () => setTicked([]),
  });

  const confirmReject = (station: ActionStation, content: string) =>
    modal.confirm({ title: 'Reject Station?', content, onOk: () => actions.reject.mutate(station.id) });

  // The table's handlers keep their identity, so that a draw of the page for anything else leaves it be.
  const runCommand = useStableHandler((station: ActionStation, key: CommandKey) => {
    if (key === 'wake') actions.wake.mutate(station.id);
    else if (key === 'show_message') {
      setSelectedId(station.id);
      messageDialog.show();
    } else actions.command.mutate({ stationId: station.id, commandType: key });
  });
  const approve = useStableHandler((station: ActionStation) => actions.approve.mutate(station.id));
  const openRow = useStableHandler((station: StationResponse) => {
    setSelectedId(station.id);
    setTab('details');
  });
  const rejectRow = useStableHandler((station: ActionStation) =>
    confirmReject(station, `Are you sure you want to reject "${station.name}"?`),
  );
  const refresh = useStableHandler(() => void list.refetch());

  if (!initialized) {
    return (
      <div style={{ height: '50vh', display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
        <Spin size="large" />
      </div>
    );
  }

  const stations = list.data ?? NO_STATIONS;

  const sendMessage = ({ message, duration }: MessageValues) => {
    messageDialog.close();
    if (selectedId === null) return;
    actions.command.mutate({
      stationId: selectedId,
      commandType: 'show_message',
      payload: { message, duration: duration ?? 10 },
    });
  };

  return (
    <div style={{ padding: '0 24px 24px' }}>
      <StationStats stations={stations} />
      <PendingStationsAlert count={countByStatus(stations, 'pending')} onView={() => setFilter('pending')} />
      <StationsCard
        stations={stations}
        loadedAt={list.dataUpdatedAt}
        loading={list.isLoading}
        listKey={listQuery.queryKey}
        onRefresh={refresh}
        filter={filter}
        onFilter={setFilter}
        ticked={ticked}
        onTick={setTicked}
        actions={actions}
        onAdd={createDialog.show}
        onOpen={openRow}
        onApprove={approve}
        onReject={rejectRow}
        onCommand={runCommand}
      />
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
        onApprove={approve}
        onReject={(station) => confirmReject(station, 'This will permanently remove the station.')}
        onCommand={runCommand}
        onEditNotes={(station) => {
          notesDialog.form.setFieldsValue({ notes: station.notes ?? '' });
          notesDialog.show();
        }}
      />
      {createDialog.shown && (
        <CreateStationDialog
          form={createDialog.form}
          open={createDialog.open}
          busy={actions.create.isPending}
          onSubmit={(values) => actions.create.mutate(values)}
          onCancel={createDialog.hide}
        />
      )}
      {notesDialog.shown && (
        <NotesDialog
          form={notesDialog.form}
          open={notesDialog.open}
          busy={actions.saveNotes.isPending}
          onSubmit={({ notes }) => actions.saveNotes.mutate({ stationId: selectedId, notes })}
          onCancel={notesDialog.hide}
        />
      )}
      {messageDialog.shown && (
        <MessageDialog
          form={messageDialog.form}
          open={messageDialog.open}
          onSubmit={sendMessage}
          onCancel={messageDialog.hide}
        />
      )}
    </div>
  );
}
