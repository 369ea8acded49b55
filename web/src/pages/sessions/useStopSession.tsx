import { ExclamationCircleOutlined } from '@ant-design/icons';
import { Modal } from 'antd';
import { useAuth } from '../../hooks/useAuth';
import { sessionKeys } from '../../services/sessions.keys';
import { stopSession, type SessionResponse } from '../../services/sessions.service';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { playerName } from './sessionColumns';

/**
 * Stopping a session after the user confirms it; a stop reloads every sessions entry. The
 * confirmation is the hook form, so that it follows the console's theme: `holder` must be rendered.
 */
export function useStopSession() {
  const { token, tenantId } = useAuth();
  const [modal, holder] = Modal.useModal();
  const stop = useRecordChange((sessionId: string) => stopSession(sessionId, {}, token, tenantId), {
    done: 'Сессия завершена',
    failed: 'Ошибка при завершении сессии',
    stale: [sessionKeys.all],
    globalToasts: true,
  });

  const confirmStop = (session: SessionResponse) =>
    modal.confirm({
      title: 'Завершить сессию?',
      icon: <ExclamationCircleOutlined />,
      content: (
        <div>
          <p>
            Игрок: <strong>{playerName(session)}</strong>
          </p>
          <p>
            Станция: <strong>{session.station_name || session.station_id}</strong>
          </p>
          <p>Будет выполнен расчёт и блокировка станции.</p>
        </div>
      ),
      okText: 'Завершить',
      okButtonProps: { danger: true },
      cancelText: 'Отмена',
      onOk: () => stop.mutate(session.id),
    });

  return { confirmStop, stopping: stop.isPending, holder };
}
