import { DatePicker, Form, Input, InputNumber, Modal, Select, type FormInstance } from 'antd';
import dayjs, { type Dayjs } from 'dayjs';
import type { PCGroupResponse } from '../../services/pcgroups.service';
import type { StationResponse } from '../../services/station.service';
import type { ReservationFormValues } from './reservationBody';

export const RESERVATION_TIME_FORMAT = 'DD MMM YYYY HH:mm';

// Earlier hours of today stay open: only whole days in the past are closed.
export const beforeToday = (day: Dayjs) => day.isBefore(dayjs().startOf('day'));

interface CreateReservationModalProps {
  form: FormInstance<ReservationFormValues>;
  open: boolean;
  busy: boolean;
  stations: StationResponse[];
  groups: PCGroupResponse[];
  onSubmit(): void;
  onClose(): void;
}

export function CreateReservationModal({
  form,
  open,
  busy,
  stations,
  groups,
  onSubmit,
  onClose,
}: CreateReservationModalProps) {
  return (
    <Modal
      title="Create Reservation"
      open={open}
      width={600}
      onOk={onSubmit}
      onCancel={onClose}
      confirmLoading={busy}
      forceRender
    >
      <Form form={form} name="create-reservation" layout="vertical" style={{ marginTop: 16 }}>
        <Form.Item name="user_id" label="Player ID" rules={[{ required: true, message: 'Please enter player ID' }]}>
          <Input placeholder="Player ID" />
        </Form.Item>
        <Form.Item
          name="start_time"
          label="Start Time"
          rules={[{ required: true, message: 'Please select start time' }]}
        >
          <DatePicker showTime format={RESERVATION_TIME_FORMAT} disabledDate={beforeToday} style={{ width: '100%' }} />
        </Form.Item>
        <Form.Item
          name="duration_minutes"
          label="Duration (minutes)"
          rules={[{ required: true, message: 'Please enter duration' }]}
        >
          <InputNumber min={15} step={15} style={{ width: '100%' }} />
        </Form.Item>
        <Form.Item name="station_id" label="Specific Station (optional)">
          <Select
            allowClear
            placeholder="Select station"
            options={stations.map((station) => ({ label: station.name, value: station.id }))}
          />
        </Form.Item>
        <Form.Item name="group_id" label="PC Group (optional)">
          <Select
            allowClear
            placeholder="Select group"
            options={groups.map((group) => ({ label: group.name, value: group.id }))}
          />
        </Form.Item>
        <Form.Item name="deposit_amount" label="Deposit Amount (optional)">
          <InputNumber min={0} addonAfter="₸" style={{ width: '100%' }} />
        </Form.Item>
        <Form.Item name="notes" label="Notes">
          <Input.TextArea rows={3} placeholder="Additional notes..." />
        </Form.Item>
      </Form>
    </Modal>
  );
}
