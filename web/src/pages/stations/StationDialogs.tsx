import { Form, Input, Modal, Select, type FormInstance } from 'antd';
import type { CreateStationValues } from './useStationActions';
import { durationOptions, initialStatusOptions } from './stationOptions';

export interface NotesValues {
  notes?: string;
}

export interface MessageValues {
  message: string;
  duration?: number;
}

interface DialogProps<T> {
  form: FormInstance<T>;
  open: boolean;
  busy?: boolean;
  onSubmit: (values: T) => void;
  onCancel: () => void;
}

// Once shown, the dialogs keep their forms mounted while closed, so that a cancelled dialog shows what
// was typed. The notes and message dialogs open over the details drawer, so those two are lifted above it.
const OVER_DRAWER = 1100;

export function CreateStationDialog({ form, open, busy, onSubmit, onCancel }: DialogProps<CreateStationValues>) {
  return (
    <Modal
      title="Add New Station"
      open={open}
      confirmLoading={busy}
      onOk={() => form.submit()}
      onCancel={onCancel}
      forceRender
    >
      <Form<CreateStationValues>
        form={form}
        name="create-station"
        layout="vertical"
        initialValues={{ status: 'offline' }}
        onFinish={onSubmit}
      >
        <Form.Item name="name" label="Station Name" rules={[{ required: true, message: 'Enter station name' }]}>
          <Input placeholder="PC-01" />
        </Form.Item>
        <Form.Item name="host" label="Host / MAC Address" rules={[{ required: true, message: 'Enter host' }]}>
          <Input placeholder="192.168.1.10 or AA:BB:CC:DD:EE:FF" />
        </Form.Item>
        <Form.Item name="status" label="Initial Status">
          <Select options={initialStatusOptions} />
        </Form.Item>
        <Form.Item name="notes" label="Notes">
          <Input.TextArea rows={3} placeholder="Optional notes" />
        </Form.Item>
      </Form>
    </Modal>
  );
}

export function NotesDialog({ form, open, busy, onSubmit, onCancel }: DialogProps<NotesValues>) {
  return (
    <Modal
      title="Edit Notes"
      zIndex={OVER_DRAWER}
      open={open}
      confirmLoading={busy}
      onOk={() => form.submit()}
      onCancel={onCancel}
      forceRender
    >
      <Form<NotesValues> form={form} name="station-notes" layout="vertical" onFinish={onSubmit}>
        <Form.Item name="notes" label="Notes">
          <Input.TextArea rows={4} placeholder="Add notes" allowClear />
        </Form.Item>
      </Form>
    </Modal>
  );
}

export function MessageDialog({ form, open, onSubmit, onCancel }: DialogProps<MessageValues>) {
  return (
    <Modal
      title="Send Message to Station"
      zIndex={OVER_DRAWER}
      open={open}
      onOk={() => form.submit()}
      onCancel={onCancel}
      forceRender
    >
      <Form<MessageValues>
        form={form}
        name="station-message"
        layout="vertical"
        initialValues={{ duration: 10 }}
        onFinish={onSubmit}
      >
        <Form.Item name="message" label="Message" rules={[{ required: true, message: 'Enter message' }]}>
          <Input.TextArea rows={3} placeholder="Your session will end in 5 minutes..." />
        </Form.Item>
        <Form.Item name="duration" label="Display Duration (seconds)">
          <Select options={durationOptions} />
        </Form.Item>
      </Form>
    </Modal>
  );
}
