import { DEMO_TENANT_ID } from './records.ts';
import { earlierToday, iso } from './time.ts';

export const CASH_OPERATION_TYPES = ['sale', 'refund'] as const;

export interface CashOperation {
  id: string;
  tenant_id: string;
  station_id: string | null;
  operator_id: string;
  type: string;
  /** Two decimals, written as text. */
  amount: string;
  currency: string;
  note: string | null;
  created_at: string;
}

/** Today's till: two sales and a refund, newest first. */
export function seedCashOperations(now: number): CashOperation[] {
  const operation = (
    id: string,
    type: string,
    amount: string,
    station: string | null,
    minutesAgo: number,
    note: string | null,
  ): CashOperation => ({
    id,
    tenant_id: DEMO_TENANT_ID,
    station_id: station,
    operator_id: 'operator',
    type,
    amount,
    currency: 'KZT',
    note,
    created_at: iso(earlierToday(now, minutesAgo)),
  });
  return [
    operation('cash-003', 'refund', '500.00', 'st-03', 15, 'Списали лишний час'),
    operation('cash-002', 'sale', '2900.00', 'st-02', 45, null),
    operation('cash-001', 'sale', '1500.50', null, 120, 'Пополнение у стойки'),
  ];
}
