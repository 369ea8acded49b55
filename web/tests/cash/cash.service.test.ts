// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { createCashOperation, listCashOperations } from '../../src/services/cash.service';
import { cashOperationBody } from '../../src/pages/cash/cashOperationBody';
import { itSendsEachRequest, useRecordingApi, type RequestRow } from '../services/recordingApi';

const recording = useRecordingApi();

const operation = { station_id: null, operator_id: 'admin', type: 'sale', amount: 10.5, currency: 'KZT', note: null };

const requests: RequestRow[] = [
  ['listCashOperations', (t, x) => listCashOperations(t, undefined, x), 'GET', '/cash', '', undefined, 'list'],
  [
    'listCashOperations refunds',
    (t, x) => listCashOperations(t, { operation_type: 'refund', page: undefined }, x),
    'GET',
    '/cash',
    '?operation_type=refund',
    undefined,
    'list',
  ],
];

describe('cash requests', () => {
  itSendsEachRequest(recording, requests);

  it('a new operation carries the tenant after its own keys, and only when one is given', async () => {
    await createCashOperation(operation, 'tok', 'tenant-1');
    await createCashOperation(operation);
    expect(recording.requests.map((r) => [r.method, r.path, Object.entries(r.body as object)])).toEqual([
      ['POST', '/cash', [...Object.entries(operation), ['tenant_id', 'tenant-1']]],
      ['POST', '/cash', Object.entries(operation)],
    ]);
  });
});

describe('the new operation built from the form', () => {
  it.each([
    ['a note of blanks only is null', { note: '   ' }, 'admin', { note: null }],
    ['a note with surrounding blanks is trimmed', { note: '  за кофе ' }, 'admin', { note: 'за кофе' }],
    ['no station chosen is null', { station_id: undefined }, 'admin', { station_id: null }],
    ['a chosen station goes by its id', { station_id: 'st-01' }, 'admin', { station_id: 'st-01' }],
    ['without a user name the operator is "manager"', {}, undefined, { operator_id: 'manager' }],
    ['an empty currency is KZT', { currency: undefined }, 'admin', { currency: 'KZT' }],
  ])('%s', (_case, values, username, expected) => {
    const body = cashOperationBody({ type: 'refund', amount: 99.99, currency: 'USD', note: 'x', ...values }, username);
    expect(Object.keys(body)).toEqual(['station_id', 'operator_id', 'type', 'amount', 'currency', 'note']);
    expect(body).toMatchObject({ type: 'refund', amount: 99.99, ...expected });
  });
});
