import { ColorPicker, Form, Input, InputNumber, Modal, type FormInstance } from 'antd';
import type { GroupFormValues } from './groupBody';

interface GroupFormModalProps {
  form: FormInstance<GroupFormValues>;
  open: boolean;
  editing: boolean;
  busy: boolean;
  onSubmit: () => void;
  onCancel: () => void;
}

/** The create-or-edit dialog of a group; its form stays mounted, so an edit can fill it first. */
export function GroupFormModal({ form, open, editing, busy, onSubmit, onCancel }: GroupFormModalProps) {
  return (
    <Modal
      title={editing ? 'Edit PC Group' : 'Create PC Group'}
      open={open}
      onOk={onSubmit}
      onCancel={onCancel}
      okText="OK"
      cancelText="Cancel"
      confirmLoading={busy}
      forceRender
    >
      <Form form={form} name="pc-group" layout="vertical" style={{ marginTop: 16 }}>
        <Form.Item name="name" label="Name" rules={[{ required: true, message: 'Please enter group name' }]}>
          <Input placeholder="VIP Zone, Standard, Economy..." />
        </Form.Item>
        <Form.Item name="description" label="Description">
          <Input.TextArea rows={3} placeholder="Description of this group..." />
        </Form.Item>
        <Form.Item name="color" label="Color">
          <ColorPicker format="hex" showText />
        </Form.Item>
        <Form.Item name="priority" label="Priority" tooltip="Higher priority groups are shown first">
          <InputNumber min={0} style={{ width: '100%' }} />
        </Form.Item>
      </Form>
    </Modal>
  );
}
