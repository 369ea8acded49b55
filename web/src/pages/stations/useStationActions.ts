import { stationKeys } from '../../services/station.keys';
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
import { useRecordChange } from '../../shared/hooks/useRecordChange';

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
  /** The status filter of the list on show, whose entry create, notes, approve and reject make stale. */
  filter: string;
  onCreated: () => void;
  onNotesSaved: () => void;
  onRejected: () => void;
  onBulkDone: () => void;
}

const trimmedOrNull = (text: string | undefined) => text?.trim() || null;

const bulkSummary = ({ successful, failed }: BulkCommandResponse) => `${successful} successful, ${failed} failed`;

/** Every station action of the page, each with its own busy state shared by all rows. */
export function useStationActions(options: StationActionsOptions) {
  const { token, tenantId } = options;
  const list = stationKeys.list(tenantId, options.filter);

  const create = useRecordChange(
    ({ name, host, status, notes }: CreateStationValues) => {
      if (!tenantId) throw new Error('no club selected');
      return createStation({ name, host, status: status ?? 'offline', notes: trimmedOrNull(notes) }, token, tenantId);
    },
    {
      done: 'Station created successfully',
      failed: 'Failed to create station',
      stale: [list],
      onDone: options.onCreated,
    },
  );

  const saveNotes = useRecordChange(
    ({ stationId, notes }: { stationId: string | null; notes?: string }) => {
      if (!tenantId || !stationId) throw new Error('no station selected');
      return updateStation(stationId, { notes: trimmedOrNull(notes) }, token, tenantId);
    },
    {
      done: 'Notes updated',
      failed: 'Failed to update notes',
      stale: ({ stationId }) => [list, stationKeys.detail(stationId)],
      onDone: options.onNotesSaved,
    },
  );

  const approve = useRecordChange((stationId: string) => approveStation(stationId, token, tenantId), {
    done: 'Station approved!',
    failed: 'Failed to approve station',
    stale: [list],
  });

  const reject = useRecordChange((stationId: string) => rejectStation(stationId, token, tenantId), {
    done: 'Station rejected',
    failed: 'Failed to reject station',
    stale: [list],
    onDone: options.onRejected,
  });

  const command = useRecordChange(
    ({ stationId, commandType, payload }: StationCommand) =>
      sendStationCommand(stationId, { command_type: commandType, payload: payload ?? {} }, token, tenantId),
    {
      done: (_reply, { commandType }) => `Command "${commandType}" sent successfully`,
      failed: 'Failed to send command',
    },
  );

  const wake = useRecordChange((stationId: string) => wakeStation(stationId, token, tenantId), {
    done: (reply) => reply.message,
    failed: (error) => errorDetail(error) ?? 'Failed to send Wake-on-LAN',
  });

  const bulkWake = useRecordChange((stationIds: string[]) => bulkWakeStations(stationIds, token, tenantId), {
    done: (reply) => `WoL sent: ${bulkSummary(reply)}`,
    failed: 'Failed to send bulk Wake-on-LAN',
    onDone: options.onBulkDone,
  });

  const bulkCommand = useRecordChange(
    ({ stationIds, commandType }: { stationIds: string[]; commandType: BulkCommandType }) =>
      bulkSendCommand(stationIds, commandType, token, tenantId),
    {
      done: (reply, { commandType }) => `${commandType}: ${bulkSummary(reply)}`,
      failed: 'Failed to send bulk command',
      onDone: options.onBulkDone,
    },
  );

  return { create, saveNotes, approve, reject, command, wake, bulkWake, bulkCommand };
}

export type StationActions = ReturnType<typeof useStationActions>;
