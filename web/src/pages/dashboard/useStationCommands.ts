import { useMutation, useQueryClient } from '@tanstack/react-query';
import { App } from 'antd';
import { restartStation, shutdownStation } from '../../services/station.service';
import { useAuth } from '../../shared/auth';

type StationCommand = (stationId: string, token?: string, tenantId?: string) => Promise<unknown>;

const COMMAND_FAILED = 'Ошибка отправки команды';

/** Restart and shutdown of one station; after either the floor is asked for afresh. */
export function useStationCommands() {
  const { token, tenantId } = useAuth();
  const queryClient = useQueryClient();
  const { message } = App.useApp();

  const command = (send: StationCommand, done: string) => ({
    mutationFn: (stationId: string) => send(stationId, token, tenantId),
    onSuccess: () => {
      void message.success(done);
      void queryClient.invalidateQueries({ queryKey: ['stations-dashboard'] });
    },
    onError: () => void message.error(COMMAND_FAILED),
  });

  const restart = useMutation(command(restartStation, 'Команда перезагрузки отправлена'));
  const shutdown = useMutation(command(shutdownStation, 'Команда выключения отправлена'));
  return { restart, shutdown };
}
