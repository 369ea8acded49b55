import { Input, Modal } from 'antd';
import { memo, useState } from 'react';
import { sendMessageToStation, type Station } from '../../services/station.service';
import { useAuth } from '../../shared/auth';
import { useRecordChange } from '../../shared/hooks/useRecordChange';

const MESSAGE_TITLE = 'Сообщение от администратора';

interface MessageDialogProps {
  station: Station | null;
  onClose: () => void;
}

/** A text for the station's screen; it stays open with its text when sending fails. */
export const MessageDialog = memo(function MessageDialog({ station, onClose }: MessageDialogProps) {
  const { token, tenantId } = useAuth();
  const [text, setText] = useState('');

  const close = () => {
    setText('');
    onClose();
  };

  const send = useRecordChange(
    ({ stationId, body }: { stationId: string; body: string }) =>
      sendMessageToStation(stationId, MESSAGE_TITLE, body, token, tenantId),
    { done: 'Сообщение отправлено', failed: 'Ошибка отправки сообщения', onDone: close },
  );

  const submit = () => {
    if (!station || text.trim() === '') return;
    send.mutate({ stationId: station.id, body: text });
  };

  return (
    <Modal
      open={station !== null}
      title={`Сообщение на ${station?.name ?? ''}`}
      okText="Отправить"
      cancelText="Отмена"
      confirmLoading={send.isPending}
      onOk={submit}
      onCancel={close}
    >
      <Input.TextArea
        rows={4}
        value={text}
        onChange={(event) => setText(event.target.value)}
        placeholder="Введите сообщение для отображения на станции..."
      />
    </Modal>
  );
});
