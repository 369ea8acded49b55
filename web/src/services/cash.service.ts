import { request } from './request';

export interface CashOperationResponse {
  id: string;
  tenant_id: string;
  station_id: string | null;
  operator_id: string;
  type: string;
  /** A decimal number written as text, shown as it came. */
  amount: string;
  currency: string;
  note: string | null;
  created_at: string;
}

export interface CashOperationCreateInput {
  tenant_id?: string;
  station_id?: string | null;
  operator_id: string;
  type: string;
  amount: number;
  currency: string;
  note?: string | null;
}

export interface ListCashParams {
  operation_type?: string;
  page?: number;
  page_size?: number;
}

// Undefined and null query values are left out by the client, so an empty record sends no query.
export function listCashOperations(
  token?: string,
  params: ListCashParams = {},
  tenantId?: string,
): Promise<CashOperationResponse[]> {
  return request('GET', '/cash', { token, tenantId, params, reply: 'list' });
}

export function createCashOperation(
  payload: CashOperationCreateInput,
  token?: string,
  tenantId?: string,
): Promise<CashOperationResponse> {
  const body = tenantId ? { ...payload, tenant_id: tenantId } : payload;
  return request('POST', '/cash', { token, tenantId, body, reply: 'object' });
}
