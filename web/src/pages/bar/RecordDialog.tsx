import { Form, Modal } from 'antd';
import type { ReactNode } from 'react';
import type { RecordEditor } from './useRecordEditor';

interface RecordDialogProps<Row extends { id: string }> {
  editor: RecordEditor<Row>;
  titles: { create: string; edit: string };
  children: ReactNode;
}

export function RecordDialog<Row extends { id: string }>({ editor, titles, children }: RecordDialogProps<Row>) {
  const editing = editor.editing !== null;
  return (
    <Modal
      title={editing ? titles.edit : titles.create}
      open={editor.open}
      okText={editing ? 'Сохранить' : 'Создать'}
      cancelText="Отмена"
      confirmLoading={editor.saving}
      onOk={() => void editor.submit()}
      onCancel={editor.close}
      // The form stays mounted, so an edit can fill it before the dialog first opens.
      forceRender
    >
      <Form form={editor.form} layout="vertical" style={{ marginTop: 16 }}>
        {children}
      </Form>
    </Modal>
  );
}
