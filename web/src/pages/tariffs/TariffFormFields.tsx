import { Form, Input, InputNumber, Switch } from 'antd';

/** The fields of the create and edit dialogs; only an existing tariff can be switched off. */
export function TariffFormFields({ withActive }: { withActive: boolean }) {
  return (
    <>
      <Form.Item name="name" label="Название" rules={[{ required: true, message: 'Введите название' }]}>
        <Input placeholder="Например: Стандарт, VIP, Студенческий" />
      </Form.Item>
      <Form.Item name="description" label="Описание">
        <Input.TextArea rows={2} placeholder="Краткое описание тарифа" />
      </Form.Item>
      <Form.Item
        name="price_per_minute"
        label="Цена за минуту (₸)"
        rules={[{ required: true, message: 'Введите цену' }]}
      >
        <InputNumber min={1} placeholder="10" suffix="₸/мин" />
      </Form.Item>
      <Form.Item name="is_vip" label="VIP тариф" valuePropName="checked">
        <Switch />
      </Form.Item>
      {withActive && (
        <Form.Item name="is_active" label="Активен" valuePropName="checked">
          <Switch />
        </Form.Item>
      )}
    </>
  );
}
