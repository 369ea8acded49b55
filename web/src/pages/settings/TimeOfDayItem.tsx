import { Form, TimePicker } from 'antd';
import dayjs, { type Dayjs } from 'dayjs';

const TIME_OF_DAY = /^([01]\d|2[0-3]):([0-5]\d)$/;

/** The picker's value for a stored "HH:mm" text; anything else shows as empty. */
function toPickerValue(text: unknown): Dayjs | null {
  const match = typeof text === 'string' ? TIME_OF_DAY.exec(text) : null;
  return match ? dayjs().startOf('day').hour(Number(match[1])).minute(Number(match[2])) : null;
}

/** A form field that holds a time of day as "HH:mm" text (null once cleared) behind a time picker. */
export function TimeOfDayItem({ name, label }: { name: string; label: string }) {
  return (
    <Form.Item
      name={name}
      label={label}
      getValueProps={(text: unknown) => ({ value: toPickerValue(text) })}
      normalize={(time: Dayjs | null) => (time ? time.format('HH:mm') : null)}
    >
      <TimePicker format="HH:mm" style={{ width: '100%' }} />
    </Form.Item>
  );
}
