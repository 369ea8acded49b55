import { DatePicker, Form, Input, InputNumber, Modal, type FormInstance } from 'antd';
import { isPastDay, type MembershipFormValues } from './membershipInput';

interface CreateMembershipModalProps {
  open: boolean;
  form: FormInstance<MembershipFormValues>;
  saving: boolean;
  onSubmit: (values: MembershipFormValues) => void;
  onClose: () => void;
}

export function CreateMembershipModal({ open, form, saving, onSubmit, onClose }: CreateMembershipModalProps) {
  const submit = async () => {
    let values: MembershipFormValues;
    try {
      values = await form.validateFields();
    } catch (error) {
      console.error('Validation failed:', error);
      return;
    }
    onSubmit(values);
  };

  return (
    <Modal
      title="Create Membership"
      open={open}
      width={600}
      onOk={() => void submit()}
      onCancel={onClose}
      confirmLoading={saving}
    >
      <Form form={form} name="create-membership" layout="vertical" style={{ marginTop: 16 }}>
        <Form.Item name="user_id" label="Player ID" rules={[{ required: true, message: 'Please enter player ID' }]}>
          <Input placeholder="Player ID" />
        </Form.Item>
        <Form.Item name="tariff_id" label="Tariff ID" rules={[{ required: true, message: 'Please enter tariff ID' }]}>
          <Input placeholder="Tariff ID" />
        </Form.Item>
        <Form.Item
          name="tariff_name"
          label="Tariff Name"
          rules={[{ required: true, message: 'Please enter tariff name' }]}
        >
          <Input placeholder="Monthly Premium, Weekly Pass..." />
        </Form.Item>
        <Form.Item
          name="expires_at"
          label="Expiration Date"
          rules={[{ required: true, message: 'Please select expiration date' }]}
        >
          <DatePicker format="DD MMM YYYY" style={{ width: '100%' }} disabledDate={isPastDay} />
        </Form.Item>
        <Form.Item name="price_paid" label="Price Paid" rules={[{ required: true, message: 'Please enter price' }]}>
          <InputNumber min={0} suffix="₸" />
        </Form.Item>
        <Form.Item name="total_minutes" label="Total Minutes (leave empty for unlimited)">
          <InputNumber min={0} />
        </Form.Item>
        <Form.Item name="remaining_minutes" label="Remaining Minutes (same as total by default)">
          <InputNumber min={0} />
        </Form.Item>
        <Form.Item name="notes" label="Notes">
          <Input.TextArea rows={3} placeholder="Additional notes..." />
        </Form.Item>
      </Form>
    </Modal>
  );
}
