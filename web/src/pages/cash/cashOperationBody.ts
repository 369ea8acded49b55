import type { CashOperationCreateInput } from '../../services/cash.service';

export interface CashFormValues {
  type: string;
  amount: number;
  currency?: string;
  station_id?: string | null;
  note?: string;
}

/** The new operation as the form holds it; the request module adds the tenant last. */
export function cashOperationBody(values: CashFormValues, username: string | undefined): CashOperationCreateInput {
  const note = values.note?.trim();
  return {
    station_id: values.station_id ?? null,
    operator_id: username || 'manager',
    type: values.type,
    amount: values.amount,
    currency: values.currency || 'KZT',
    note: note ? note : null,
  };
}
