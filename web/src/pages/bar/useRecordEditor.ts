import type { QueryKey } from '@tanstack/react-query';
import { Form } from 'antd';
import { useState } from 'react';
import { useReportedMutation } from './useReportedMutation';

interface EditorConfig<Values> {
  create: (values: Values) => Promise<unknown>;
  update: (id: string, values: Values) => Promise<unknown>;
  invalidates: QueryKey;
  texts: { created: string; createFailed: string; updated: string; updateFailed: string };
}

/**
 * A create-or-edit dialog over one form: opening for a new record starts from the form's initial
 * values, opening for a row starts from the row; a saved change closes and clears the dialog.
 */
export function useRecordEditor<Row extends { id: string }, Values>(config: EditorConfig<Values>) {
  const [form] = Form.useForm();
  const [open, setOpen] = useState(false);
  const [editing, setEditing] = useState<Row | null>(null);

  const close = () => {
    setOpen(false);
    setEditing(null);
    form.resetFields();
  };
  const openCreate = () => {
    setEditing(null);
    form.resetFields();
    setOpen(true);
  };
  const openEdit = (row: Row) => {
    setEditing(row);
    form.resetFields();
    form.setFieldsValue(row);
    setOpen(true);
  };

  const { texts, invalidates } = config;
  const create = useReportedMutation(config.create, {
    success: texts.created,
    failure: texts.createFailed,
    invalidates: [invalidates],
    onSuccess: close,
  });
  const update = useReportedMutation(({ id, values }: { id: string; values: Values }) => config.update(id, values), {
    success: texts.updated,
    failure: texts.updateFailed,
    invalidates: [invalidates],
    onSuccess: close,
  });

  // Only the fields the dialog shows are sent; the ones never filled are left out of the body.
  const submit = async () => {
    let values: Values;
    try {
      values = (await form.validateFields()) as Values;
    } catch {
      return;
    }
    if (editing) update.mutate({ id: editing.id, values });
    else create.mutate(values);
  };

  return { form, open, editing, openCreate, openEdit, close, submit, saving: create.isPending || update.isPending };
}

export type RecordEditor<Row extends { id: string }> = ReturnType<typeof useRecordEditor<Row, never>>;
