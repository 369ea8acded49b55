import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import CashPage from '../../src/pages/cash/CashPage';
import * as cash from '../../src/services/cash.service';
import type { CashOperationResponse } from '../../src/services/cash.service';
import * as stations from '../../src/services/station.service';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { renderPage } from '../pages/renderPage';
import { staffToken } from '../tokens';

vi.mock('../../src/services/cash.service', () => ({ listCashOperations: vi.fn(), createCashOperation: vi.fn() }));
vi.mock('../../src/services/station.service', () => ({ listStations: vi.fn() }));

const TENANT = 'club-1';

const operation = (id: string, type: string, amount: string): CashOperationResponse => ({
  id,
  tenant_id: TENANT,
  station_id: 'st-01',
  operator_id: 'admin',
  type,
  amount,
  currency: 'KZT',
  note: null,
  created_at: '2026-12-16T09:30:00Z',
});

const SALE = operation('cash-1', 'sale', '1500.50');
const REFUND = operation('cash-2', 'refund', '500.00');

// Keys go in without a pause between them: the page's tables make every render slow enough.
const user = userEvent.setup({ delay: null });

let client: QueryClient;

function renderCash(claims: Record<string, unknown> = {}) {
  localStorage.setItem(TOKEN_STORAGE_KEY, staffToken({ tenant_id: TENANT, ...claims }));
  client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return renderPage(
    '/cash',
    <QueryClientProvider client={client}>
      <CashPage />
    </QueryClientProvider>,
  );
}

const listCalls = () => vi.mocked(cash.listCashOperations).mock.calls.map((call) => call[1]);
const typeFilter = () =>
  within(screen.getByText('Operations').closest('.ant-card') as HTMLElement).getByRole('combobox');

async function chooseFilter(label: string) {
  await user.click(typeFilter());
  await user.click(await screen.findByTitle(label, { exact: true }));
}

beforeEach(() => {
  vi.clearAllMocks();
  vi.mocked(stations.listStations).mockResolvedValue([
    { id: 'st-01', name: 'PC-01', host: 'AA:BB:CC:00:00:01' } as stations.Station,
  ]);
  vi.mocked(cash.listCashOperations).mockImplementation(async (_token, params) =>
    params?.operation_type === 'refund' ? [REFUND] : [SALE, REFUND],
  );
});

describe('CashPage list', () => {
  it('shows the records unchanged, loads stations and operations once signed in with a tenant', async () => {
    renderCash();
    const row = (await screen.findByText('cash-1')).closest('tr') as HTMLElement;
    expect(
      within(row)
        .getAllByRole('cell')
        .map((cell) => cell.textContent),
    ).toEqual(['cash-1', 'sale', '1500.50', 'KZT', 'st-01', 'admin', '2026-12-16T09:30:00Z']);
    expect(stations.listStations).toHaveBeenCalledWith(localStorage.getItem(TOKEN_STORAGE_KEY), {}, TENANT);
    expect(listCalls()).toEqual([{}]);
  });

  it('a token without a tenant loads nothing and disables "Create"', async () => {
    renderCash({ tenant_id: undefined });
    await screen.findByText('No cash operations yet');
    expect(screen.getByRole('button', { name: 'Create' })).toBeDisabled();
    expect(cash.listCashOperations).not.toHaveBeenCalled();
    expect(stations.listStations).not.toHaveBeenCalled();
  });

  it('an empty or failed list shows "No cash operations yet"', async () => {
    vi.mocked(cash.listCashOperations).mockRejectedValue(new Error('500'));
    renderCash();
    expect(await screen.findByText('No cash operations yet')).toBeInTheDocument();
  });

  it('"Refund" asks for refunds under its own key; clearing shows the unfiltered list from its key', async () => {
    renderCash();
    await screen.findByText('cash-1');
    await chooseFilter('Refund');
    await waitFor(() => expect(screen.queryByText('cash-1')).toBeNull());
    expect(screen.getByText('cash-2')).toBeInTheDocument();
    expect(client.getQueryData(['cash', TENANT, 'refund'])).toEqual([REFUND]);
    await user.click(
      within(screen.getByText('Operations').closest('.ant-card') as HTMLElement).getByLabelText('close-circle'),
    );
    expect(await screen.findByText('cash-1')).toBeInTheDocument();
    expect(listCalls()[1]).toEqual({ operation_type: 'refund' });
  });
});

describe('CashPage form', () => {
  async function fillAndCreate(amount = '250.75', note = '  за кофе  ') {
    await user.type(screen.getByRole('spinbutton'), amount);
    await user.type(screen.getByPlaceholderText('Optional'), note);
    await user.click(screen.getByRole('button', { name: 'Create' }));
  }

  it('sends the operation, resets the form and reloads only the list under the current filter', async () => {
    vi.mocked(cash.createCashOperation).mockResolvedValue(SALE);
    renderCash({ username: undefined });
    await screen.findByText('cash-1');
    await chooseFilter('Refund');
    await screen.findByText('cash-2');
    const loads = listCalls().length;
    await fillAndCreate();
    expect(await screen.findByText('Operation created')).toBeInTheDocument();
    expect(cash.createCashOperation).toHaveBeenCalledWith(
      { station_id: null, operator_id: 'manager', type: 'sale', amount: 250.75, currency: 'KZT', note: 'за кофе' },
      localStorage.getItem(TOKEN_STORAGE_KEY),
      TENANT,
    );
    await waitFor(() => expect(listCalls().slice(loads)).toEqual([{ operation_type: 'refund' }]));
    expect(client.getQueryState(['cash', TENANT, undefined])?.isInvalidated).toBe(false);
    expect(screen.getByRole('spinbutton')).toHaveValue('');
    expect(screen.getByPlaceholderText('Optional')).toHaveValue('');
  });

  it('a failed creation shows "Failed to create operation" and keeps what was entered', async () => {
    vi.mocked(cash.createCashOperation).mockRejectedValue(new Error('422'));
    renderCash();
    await screen.findByText('cash-1');
    await fillAndCreate('10', 'Чай');
    expect(await screen.findByText('Failed to create operation')).toBeInTheDocument();
    expect(screen.getByRole('spinbutton')).toHaveValue('10.00');
    expect(screen.getByPlaceholderText('Optional')).toHaveValue('Чай');
  });

  it('without an amount it says "Enter amount" and sends nothing', async () => {
    renderCash();
    await screen.findByText('cash-1');
    await user.click(screen.getByRole('button', { name: 'Create' }));
    expect(await screen.findByText('Enter amount')).toBeInTheDocument();
    expect(cash.createCashOperation).not.toHaveBeenCalled();
  });
});
