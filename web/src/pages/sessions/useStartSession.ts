import { useQueryClient } from '@tanstack/react-query';
import { useRef } from 'react';
import { useNavigate } from 'react-router-dom';
import { useAuth } from '../../hooks/useAuth';
import { playerKeys } from '../../services/players.queries';
import { sessionKeys } from '../../services/sessions.keys';
import { startSession, type SessionStartRequest } from '../../services/sessions.service';
import { stationKeys } from '../../services/station.keys';
import { tariffKeys } from '../../services/tariff.queries';
import { errorDetail } from '../../shared/errorDetail';
import { useRecordChange } from '../../shared/hooks/useRecordChange';

/**
 * Starting a session, then the sessions page. A start takes the station off the free floor and
 * gives the player a running session, so every list and figure that shows either loads again.
 * A refusal's reason is the server's free text, so after any refusal the tariffs and players the
 * form offers load again: a tariff switched off or a player who started playing meanwhile is then
 * no longer offered as choosable. The station list follows the push channel already.
 */
export function useStartSession() {
  const { token, tenantId } = useAuth();
  const navigate = useNavigate();
  const queryClient = useQueryClient();
  // The busy button shows only after the next draw, and the sessions page only after the start has
  // been answered, while a second click can come sooner: only a refusal lets the form send again.
  const sending = useRef(false);
  const start = useRecordChange((payload: SessionStartRequest) => startSession(payload, token, tenantId), {
    done: 'Сессия начата',
    failed: (error) => errorDetail(error) ?? 'Не удалось начать сессию',
    stale: ({ station_id }) => [
      sessionKeys.all,
      sessionKeys.dashboardStats(tenantId),
      stationKeys.club(tenantId),
      stationKeys.allDashboards,
      stationKeys.detail(station_id),
      playerKeys.club(tenantId),
    ],
    globalToasts: true,
    onDone: () => navigate('/sessions'),
  });

  const submit = (payload: SessionStartRequest) => {
    if (sending.current) return;
    sending.current = true;
    start.mutate(payload, {
      onError: () => {
        sending.current = false;
        for (const queryKey of [tariffKeys.club(tenantId), playerKeys.club(tenantId)])
          void queryClient.invalidateQueries({ queryKey });
      },
    });
  };

  // Busy from the click until the sessions page shows, unless the start is refused.
  return { submit, starting: start.isPending || start.isSuccess };
}
