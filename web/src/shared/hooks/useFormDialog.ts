import { Form } from 'antd';
import { useState } from 'react';

/**
 * A dialog over one form: shown and hidden as asked; closing it also clears what was typed.
 * `shown` is true from the first time it is shown: a dialog mounted only from then on costs its page
 * nothing until it is needed, and keeps what was typed once it has been.
 */
export function useFormDialog<Values>() {
  const [form] = Form.useForm<Values>();
  const [open, setOpen] = useState(false);
  const [shown, setShown] = useState(false);
  const show = () => {
    setOpen(true);
    setShown(true);
  };
  const close = () => {
    setOpen(false);
    form.resetFields();
  };
  return { form, open, shown, show, hide: () => setOpen(false), close };
}
