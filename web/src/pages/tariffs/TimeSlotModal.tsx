import { Button, Form, Input, InputNumber, Modal, TimePicker, Typography, type FormInstance } from 'antd';
import type { Dayjs } from 'dayjs';
import type { CreateTimeSlotRequest } from '../../services/tariff.service';

export interface TimeSlotFormValues {
  name: string;
  time_range: [Dayjs, Dayjs];
  price_per_minute: number;
}

/** The slot as the server takes it; an end before the start is a slot across midnight. */
export const timeSlotRequest = ({
  name,
  time_range: [start, end],
  price_per_minute,
}: TimeSlotFormValues): CreateTimeSlotRequest => ({
  name,
  start_time: start.format('HH:mm'),
  end_time: end.format('HH:mm'),
  price_per_minute,
});

const SLOT_EXAMPLES = ['Ночь: 23:00-07:00 → 5 ₸/мин', 'День: 08:00-18:00 → 10 ₸/мин', 'Пик: 18:00-23:00 → 12 ₸/мин'];

interface TimeSlotModalProps {
  tariffName: string | undefined;
  form: FormInstance<TimeSlotFormValues>;
  saving: boolean;
  onSubmit: (values: TimeSlotFormValues) => void;
  onClose: () => void;
}

export function TimeSlotModal({ tariffName, form, saving, onSubmit, onClose }: TimeSlotModalProps) {
  return (
    <Modal
      title={`Временные слоты - ${tariffName ?? ''}`}
      open={tariffName !== undefined}
      width={600}
      footer={null}
      onCancel={onClose}
    >
      <Typography.Paragraph>
        Добавьте временные слоты для разных цен в течение дня (например, ночной/дневной тариф)
      </Typography.Paragraph>
      <Form form={form} name="time-slot" layout="vertical" onFinish={onSubmit}>
        <Form.Item name="name" label="Название слота" rules={[{ required: true, message: 'Введите название' }]}>
          <Input placeholder="Например: Ночной, Дневной, Пик" />
        </Form.Item>
        <Form.Item name="time_range" label="Время действия" rules={[{ required: true, message: 'Выберите время' }]}>
          <TimePicker.RangePicker
            format="HH:mm"
            order={false}
            placeholder={['Начало', 'Конец']}
            style={{ width: '100%' }}
          />
        </Form.Item>
        <Form.Item
          name="price_per_minute"
          label="Цена за минуту (₸)"
          rules={[{ required: true, message: 'Введите цену' }]}
        >
          <InputNumber min={1} placeholder="5" suffix="₸/мин" />
        </Form.Item>
        <Button type="primary" htmlType="submit" block loading={saving}>
          Добавить слот
        </Button>
      </Form>
      <Typography.Title level={5} style={{ marginTop: 24 }}>
        Примеры временных слотов:
      </Typography.Title>
      <ul>
        {SLOT_EXAMPLES.map((line) => (
          <li key={line}>{line}</li>
        ))}
      </ul>
    </Modal>
  );
}
