import { Form, Modal } from 'antd';
import type { ReactNode } from 'react';
import type { RecordEditor } from './useRecordEditor';

interface RecordDialogProps<Row extends { id: string }> {
  editor: RecordEditor<Row>;
  titles: { create: string; edit: string };
  /** Prefixes the field ids, so that each dialog's labels reach its own fields. */
  formName: string;
  children: ReactNode;
}

export function RecordDialog<Row extends { id: string }>({
  editor,
  titles,
  formName,
  children,
}: RecordDialogProps<Row>) {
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
      <Form form={editor.form} name={formName} layout="vertical" style={{ marginTop: 16 }}>
        {children}
      </Form>
    </Modal>
  );
}
