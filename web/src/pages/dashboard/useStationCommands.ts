import { stationKeys } from '../../services/station.keys';
import { restartStation, shutdownStation } from '../../services/station.service';
import { useAuth } from '../../shared/auth';
import { useRecordChange } from '../../shared/hooks/useRecordChange';

const COMMAND_FAILED = 'Ошибка отправки команды';
const report = (done: string) => ({ done, failed: COMMAND_FAILED, stale: [stationKeys.allDashboards] });

/** Restart and shutdown of one station; after either the floor is asked for afresh. */
export function useStationCommands() {
  const { token, tenantId } = useAuth();
  const restart = useRecordChange(
    (stationId: string) => restartStation(stationId, token, tenantId),
    report('Команда перезагрузки отправлена'),
  );
  const shutdown = useRecordChange(
    (stationId: string) => shutdownStation(stationId, token, tenantId),
    report('Команда выключения отправлена'),
  );
  return { restart, shutdown };
}
