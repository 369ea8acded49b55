import { Form, Modal, type FormInstance } from 'antd';
import { TariffFormFields } from './TariffFormFields';

interface TariffDialogProps<Values> {
  title: string;
  okText: string;
  open: boolean;
  busy: boolean;
  form: FormInstance<Values>;
  /** Prefixes the field ids, so that each dialog's labels reach its own fields. */
  formName: string;
  initialValues?: Partial<Values>;
  /** Only an existing tariff can be switched off. */
  withActive: boolean;
  onSubmit: (values: Values) => void;
  onCancel: () => void;
}

/** The create or edit dialog of a tariff; a failed field check shows the fields' messages and sends nothing. */
export function TariffDialog<Values>({
  title,
  okText,
  open,
  busy,
  form,
  formName,
  initialValues,
  withActive,
  onSubmit,
  onCancel,
}: TariffDialogProps<Values>) {
  return (
    <Modal
      title={title}
      open={open}
      okText={okText}
      cancelText="Отмена"
      confirmLoading={busy}
      onOk={() => form.validateFields().then(onSubmit, () => undefined)}
      onCancel={onCancel}
      forceRender
    >
      <Form form={form} name={formName} layout="vertical" initialValues={initialValues} style={{ marginTop: 16 }}>
        <TariffFormFields withActive={withActive} />
      </Form>
    </Modal>
  );
}
