import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { message } from 'antd';
import { AggregationColor } from 'antd/es/color-picker/color';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import PCGroupsPage from '../../src/pages/pcgroups/PCGroupsPage';
import { groupBody } from '../../src/pages/pcgroups/groupBody';
import * as service from '../../src/services/pcgroups.service';
import type { PCGroupResponse } from '../../src/services/pcgroups.service';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { staffToken } from '../tokens';
import { expectLabelsReachOwnFields } from '../pages/dialogFields';
import { renderPage } from '../pages/renderPage';

vi.mock('../../src/services/pcgroups.service', () => ({
  listPCGroups: vi.fn(),
  createPCGroup: vi.fn(),
  updatePCGroup: vi.fn(),
  deletePCGroup: vi.fn(),
}));

const TOKEN = staffToken();
const TENANT = 'club-1';

const group = (id: string, extra: Partial<PCGroupResponse> = {}): PCGroupResponse => ({
  id,
  tenant_id: TENANT,
  name: id.toUpperCase(),
  description: null,
  color: null,
  priority: 0,
  created_at: '2026-03-01T10:00:00Z',
  updated_at: '2026-03-01T10:00:00Z',
  ...extra,
});

const GROUPS = [
  group('vip', { name: 'VIP Zone', description: 'Кресла', color: '#722ed1', priority: 10 }),
  group('eco', { name: 'Economy' }),
  group('std', { name: 'Standard', color: '#1890ff', priority: 5 }),
];

function renderGroups() {
  localStorage.setItem(TOKEN_STORAGE_KEY, TOKEN);
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return renderPage(
    '/pc-groups',
    <QueryClientProvider client={client}>
      <PCGroupsPage />
    </QueryClientProvider>,
  );
}

const dialog = () => screen.getByRole('dialog');
const rowOf = async (name: string) => (await screen.findByText(name)).closest('tr')!;
const names = () =>
  screen
    .getAllByRole('row')
    .slice(1)
    .map((row) => within(row).getByText(/Zone|Economy|Standard/).textContent);

describe('PCGroupsPage', () => {
  beforeEach(() => {
    vi.mocked(service.listPCGroups).mockReset().mockResolvedValue(GROUPS);
    vi.mocked(service.createPCGroup).mockReset().mockResolvedValue(group('new'));
    vi.mocked(service.updatePCGroup).mockReset().mockResolvedValue(group('eco'));
    vi.mocked(service.deletePCGroup).mockReset().mockResolvedValue();
    vi.spyOn(message, 'success');
    vi.spyOn(message, 'error');
  });

  it.each([
    ['an empty list', () => vi.mocked(service.listPCGroups).mockResolvedValue([])],
    ['a failed load', () => vi.mocked(service.listPCGroups).mockRejectedValue(new Error('down'))],
  ])('%s shows the empty state and no table', async (_label, arrange) => {
    arrange();
    renderGroups();
    expect(await screen.findByText('No PC groups created')).toBeInTheDocument();
    expect(screen.queryByRole('table')).toBeNull();
  });

  it('rows show a swatch only for a coloured group, "-" for no description; priority sorts high first, low, then back', async () => {
    renderGroups();
    expect(within(await rowOf('VIP Zone')).getByTestId('group-swatch')).toHaveStyle({ background: '#722ed1' });
    const economy = await rowOf('Economy');
    expect(within(economy).queryByTestId('group-swatch')).toBeNull();
    expect(within(economy).getByText('-')).toBeInTheDocument();
    expect(service.listPCGroups).toHaveBeenCalledWith(TOKEN, TENANT);

    const header = screen.getByRole('columnheader', { name: /Priority/ });
    const orders: string[][] = [];
    for (let click = 0; click < 3; click += 1) {
      await userEvent.click(header);
      orders.push(names() as string[]);
    }
    expect(orders).toEqual([
      ['VIP Zone', 'Standard', 'Economy'],
      ['Economy', 'Standard', 'VIP Zone'],
      ['VIP Zone', 'Economy', 'Standard'],
    ]);
  });

  it('editing a group without description or colour and pressing OK sends all four keys, nulls included, then closes', async () => {
    renderGroups();
    await userEvent.click(within(await rowOf('Economy')).getByRole('button', { name: 'edit' }));
    expect(within(dialog()).getByText('Edit PC Group')).toBeInTheDocument();
    expect(within(dialog()).getByPlaceholderText('VIP Zone, Standard, Economy...')).toHaveValue('Economy');
    await userEvent.click(within(dialog()).getByRole('button', { name: 'OK' }));
    await waitFor(() =>
      expect(service.updatePCGroup).toHaveBeenCalledWith(
        'eco',
        { name: 'Economy', description: null, color: null, priority: 0 },
        TOKEN,
        TENANT,
      ),
    );
    expect(message.success).toHaveBeenCalledWith('PC Group updated successfully');
    await waitFor(() => expect(service.listPCGroups).toHaveBeenCalledTimes(2));
    // Closed and reset: the form no longer holds the group.
    await waitFor(() =>
      expect(within(dialog()).getByPlaceholderText('VIP Zone, Standard, Economy...')).toHaveValue(''),
    );
  });

  it('after the create dialog has been opened and closed, the labels of the edit dialog reach its own fields', async () => {
    renderGroups();
    await userEvent.click(await screen.findByRole('button', { name: /Add Group/ }));
    await userEvent.click(within(dialog()).getByRole('button', { name: 'Cancel' }));
    await userEvent.click(within(await rowOf('VIP Zone')).getByRole('button', { name: 'edit' }));
    // The colour picker is not a labelable control; its label names no field.
    await expectLabelsReachOwnFields(userEvent, dialog(), ['Name', 'Description', 'Priority']);
  });

  it('an edited group keeps its loaded colour text', async () => {
    renderGroups();
    await userEvent.click(within(await rowOf('VIP Zone')).getByRole('button', { name: 'edit' }));
    await userEvent.click(within(dialog()).getByRole('button', { name: 'OK' }));
    await waitFor(() =>
      expect(service.updatePCGroup).toHaveBeenCalledWith(
        'vip',
        { name: 'VIP Zone', description: 'Кресла', color: '#722ed1', priority: 10 },
        TOKEN,
        TENANT,
      ),
    );
  });

  it('create without a name sends nothing and shows the rule; with a name an empty priority goes as 0', async () => {
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    renderGroups();
    await userEvent.click(await screen.findByRole('button', { name: /Add Group/ }));
    expect(within(dialog()).getByText('Create PC Group')).toBeInTheDocument();
    await userEvent.click(within(dialog()).getByRole('button', { name: 'OK' }));
    expect(await within(dialog()).findByText('Please enter group name')).toBeInTheDocument();
    expect(consoleError).toHaveBeenCalledWith('Validation failed:', expect.anything());
    expect(service.createPCGroup).not.toHaveBeenCalled();

    await userEvent.type(within(dialog()).getByPlaceholderText('VIP Zone, Standard, Economy...'), 'Bootcamp');
    await userEvent.type(within(dialog()).getByPlaceholderText('Description of this group...'), 'Team room');
    await userEvent.click(within(dialog()).getByRole('button', { name: 'OK' }));
    await waitFor(() =>
      expect(service.createPCGroup).toHaveBeenCalledWith(
        { name: 'Bootcamp', description: 'Team room', color: null, priority: 0 },
        TOKEN,
        TENANT,
      ),
    );
    expect(message.success).toHaveBeenCalledWith('PC Group created successfully');
  });

  it('a failed create shows its toast and keeps the dialog with its values', async () => {
    vi.mocked(service.createPCGroup).mockRejectedValue(new Error('refused'));
    renderGroups();
    await userEvent.click(await screen.findByRole('button', { name: /Add Group/ }));
    await userEvent.type(within(dialog()).getByPlaceholderText('VIP Zone, Standard, Economy...'), 'Bootcamp');
    await userEvent.click(within(dialog()).getByRole('button', { name: 'OK' }));
    await waitFor(() => expect(message.error).toHaveBeenCalledWith('Failed to create PC Group'));
    expect(within(dialog()).getByPlaceholderText('VIP Zone, Standard, Economy...')).toHaveValue('Bootcamp');
  });

  it('the priority field takes no negative number', async () => {
    renderGroups();
    await userEvent.click(await screen.findByRole('button', { name: /Add Group/ }));
    await userEvent.type(within(dialog()).getByPlaceholderText('VIP Zone, Standard, Economy...'), 'Low');
    const priority = within(dialog()).getByRole('spinbutton');
    await userEvent.type(priority, '-5');
    await userEvent.tab();
    await userEvent.click(within(dialog()).getByRole('button', { name: 'OK' }));
    await waitFor(() => expect(service.createPCGroup).toHaveBeenCalled());
    expect(vi.mocked(service.createPCGroup).mock.calls[0][0].priority).toBe(0);
  });

  it.each([
    ['No', false],
    ['Yes', true],
  ])('"%s" in the delete pop-up deletes: %s', async (answer, deletes) => {
    renderGroups();
    await userEvent.click(within(await rowOf('Standard')).getByRole('button', { name: 'delete' }));
    expect(await screen.findByText('Delete this PC group?')).toBeInTheDocument();
    expect(screen.getByText('This action cannot be undone.')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: answer }));
    if (deletes) {
      await waitFor(() => expect(service.deletePCGroup).toHaveBeenCalledWith('std', TOKEN, TENANT));
      expect(message.success).toHaveBeenCalledWith('PC Group deleted successfully');
    } else {
      expect(service.deletePCGroup).not.toHaveBeenCalled();
    }
  });

  it('a failed delete shows its toast', async () => {
    vi.mocked(service.deletePCGroup).mockRejectedValue(new Error('refused'));
    renderGroups();
    await userEvent.click(within(await rowOf('Standard')).getByRole('button', { name: 'delete' }));
    await userEvent.click(await screen.findByRole('button', { name: 'Yes' }));
    await waitFor(() => expect(message.error).toHaveBeenCalledWith('Failed to delete PC Group'));
  });
});

describe('groupBody', () => {
  it.each([
    [
      'a picked colour as hexadecimal text',
      { name: 'A', color: new AggregationColor('rgb(255, 0, 0)') },
      { name: 'A', description: null, color: '#ff0000', priority: 0 },
    ],
    [
      'a loaded colour text unchanged',
      { name: 'A', color: '#1890ff', priority: 3 },
      { name: 'A', description: null, color: '#1890ff', priority: 3 },
    ],
    [
      'empty fields as null and 0',
      { name: 'A', description: '', color: null, priority: null },
      { name: 'A', description: null, color: null, priority: 0 },
    ],
  ])('%s', (_label, values, body) => {
    expect(groupBody(values)).toEqual(body);
  });
});
