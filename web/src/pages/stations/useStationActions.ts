import { useMutation, useQueryClient, type QueryKey } from '@tanstack/react-query';
import { App } from 'antd';
import {
  approveStation,
  bulkSendCommand,
  bulkWakeStations,
  createStation,
  rejectStation,
  sendStationCommand,
  updateStation,
  wakeStation,
  type BulkCommandResponse,
  type StationCommandType,
} from '../../services/station.service';
import { errorDetail } from '../../shared/errorDetail';

export const stationsQueryKey = (tenantId: string | undefined, filter: string): QueryKey => ['stations', tenantId, filter];
export const stationQueryKey = (stationId: string | null): QueryKey => ['station', stationId];

export interface CreateStationValues {
  name: string;
  host: string;
  status?: string;
  notes?: string;
}

export interface StationCommand {
  stationId: string;
  commandType: StationCommandType;
  payload?: Record<string, unknown>;
}

export type BulkCommandType = 'restart' | 'shutdown' | 'lock_screen';

interface StationActionsOptions {
  token?: string;
  tenantId?: string;
  listKey: QueryKey;
  onCreated: () => void;
  onNotesSaved: () => void;
  onRejected: () => void;
  onBulkDone: () => void;
}

const trimmedOrNull = (text: string | undefined) => text?.trim() || null;

const bulkSummary = ({ successful, failed }: BulkCommandResponse) => `${successful} successful, ${failed} failed`;

/** Every station action of the page, each with its own busy state shared by all rows. */
export function useStationActions(options: StationActionsOptions) {
  const { token, tenantId, listKey } = options;
  const { message } = App.useApp();
  const queryClient = useQueryClient();
  const refreshList = () => queryClient.invalidateQueries({ queryKey: listKey });

  const create = useMutation({
    mutationFn: ({ name, host, status, notes }: CreateStationValues) => {
      if (!tenantId) throw new Error('no club selected');
      return createStation({ name, host, status: status ?? 'offline', notes: trimmedOrNull(notes) }, token, tenantId);
    },
    onSuccess: () => {
      void message.success('Station created successfully');
      options.onCreated();
      void refreshList();
    },
    onError: () => void message.error('Failed to create station'),
  });

  const saveNotes = useMutation({
    mutationFn: ({ stationId, notes }: { stationId: string | null; notes?: string }) => {
      if (!tenantId || !stationId) throw new Error('no station selected');
      return updateStation(stationId, { notes: trimmedOrNull(notes) }, token, tenantId);
    },
    onSuccess: (_station, { stationId }) => {
      void message.success('Notes updated');
      options.onNotesSaved();
      void refreshList();
      void queryClient.invalidateQueries({ queryKey: stationQueryKey(stationId) });
    },
    onError: () => void message.error('Failed to update notes'),
  });

  const approve = useMutation({
    mutationFn: (stationId: string) => approveStation(stationId, token, tenantId),
    onSuccess: () => {
      void message.success('Station approved!');
      void refreshList();
    },
    onError: () => void message.error('Failed to approve station'),
  });

  const reject = useMutation({
    mutationFn: (stationId: string) => rejectStation(stationId, token, tenantId),
    onSuccess: () => {
      void message.success('Station rejected');
      options.onRejected();
      void refreshList();
    },
    onError: () => void message.error('Failed to reject station'),
  });

  const command = useMutation({
    mutationFn: ({ stationId, commandType, payload }: StationCommand) =>
      sendStationCommand(stationId, { command_type: commandType, payload: payload ?? {} }, token, tenantId),
    onSuccess: (_reply, { commandType }) => void message.success(`Command "${commandType}" sent successfully`),
    onError: () => void message.error('Failed to send command'),
  });

  const wake = useMutation({
    mutationFn: (stationId: string) => wakeStation(stationId, token, tenantId),
    onSuccess: (reply) => void message.success(reply.message),
    onError: (error) => void message.error(errorDetail(error) ?? 'Failed to send Wake-on-LAN'),
  });

  const bulkWake = useMutation({
    mutationFn: (stationIds: string[]) => bulkWakeStations(stationIds, token, tenantId),
    onSuccess: (reply) => {
      void message.success(`WoL sent: ${bulkSummary(reply)}`);
      options.onBulkDone();
    },
    onError: () => void message.error('Failed to send bulk Wake-on-LAN'),
  });

  const bulkCommand = useMutation({
    mutationFn: ({ stationIds, commandType }: { stationIds: string[]; commandType: BulkCommandType }) =>
      bulkSendCommand(stationIds, commandType, token, tenantId),
    onSuccess: (reply, { commandType }) => {
      void message.success(`${commandType}: ${bulkSummary(reply)}`);
      options.onBulkDone();
    },
    onError: () => void message.error('Failed to send bulk command'),
  });

  return { create, saveNotes, approve, reject, command, wake, bulkWake, bulkCommand };
}

export type StationActions = ReturnType<typeof useStationActions>;
