import type { QueryKey } from '@tanstack/react-query';
import { Form } from 'antd';
import { useState } from 'react';
import { useRecordChange } from '../../shared/hooks/useRecordChange';

interface EditorConfig<Values> {
  create: (values: Values) => Promise<unknown>;
  update: (id: string, values: Values) => Promise<unknown>;
  /** The cached list a saved change makes stale. */
  stale: QueryKey;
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

  const { texts, stale } = config;
  const create = useRecordChange(config.create, {
    done: texts.created,
    failed: texts.createFailed,
    stale: [stale],
    onDone: close,
    globalToasts: true,
  });
  const update = useRecordChange(({ id, values }: { id: string; values: Values }) => config.update(id, values), {
    done: texts.updated,
    failed: texts.updateFailed,
    stale: [stale],
    onDone: close,
    globalToasts: true,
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
