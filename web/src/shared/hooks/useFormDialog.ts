import { Form } from 'antd';
import { useState } from 'react';

/** A dialog over one form: shown and hidden as asked; closing it also clears what was typed. */
export function useFormDialog<Values>() {
  const [form] = Form.useForm<Values>();
  const [open, setOpen] = useState(false);
  const close = () => {
    setOpen(false);
    form.resetFields();
  };
  return { form, open, show: () => setOpen(true), hide: () => setOpen(false), close };
}
