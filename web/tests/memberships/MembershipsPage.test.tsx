import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import dayjs from 'dayjs';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import MembershipsPage from '../../src/pages/memberships/MembershipsPage';
import { isPastDay } from '../../src/pages/memberships/membershipInput';
import i18n from '../../src/shared/i18n';
import { renderSignedInPage, useRoutedApi } from '../pages/routedApi';

const routed = useRoutedApi();

const membership = (id: string, status: string, remaining: number | null, total: number | null) => ({
  id,
  user_id: `plr-${id}-0123456789`,
  tariff_id: 'trf-1',
  tariff_name: `Tariff ${id}`,
  purchased_at: '2026-03-05T10:00:00.000Z',
  expires_at: '2026-04-05T10:00:00.000Z',
  remaining_minutes: remaining,
  total_minutes: total,
  status,
  price_paid: 100,
  notes: null,
  cancelled_at: null,
});

const ROWS = [
  membership('m1', 'active', 300, 600),
  membership('m2', 'expired', null, null),
  membership('m3', 'cancelled', 300, null),
  membership('m4', 'suspended', 0, 480),
  membership('m5', 'paused', 10, 20),
];

const rowOf = (tariffName: string) => screen.getByText(tariffName).closest('tr')!;
const listLoads = () =>
  routed.sent.filter((request) => request.method === 'GET' && request.path === '/memberships').length;

async function showPage(rows: unknown[] = ROWS) {
  routed.answer('GET /memberships', 200, rows);
  renderSignedInPage('/memberships', <MembershipsPage />);
  if (rows.length > 0) await screen.findByText('Tariff m1');
}

async function fillCreateForm(minutes: { total?: string; remaining?: string }) {
  await userEvent.click(screen.getByRole('button', { name: /New Membership/ }));
  const dialog = await screen.findByRole('dialog');
  await userEvent.type(within(dialog).getByPlaceholderText('Player ID'), 'plr-new');
  await userEvent.type(within(dialog).getByPlaceholderText('Tariff ID'), 'trf-vip');
  await userEvent.type(within(dialog).getByPlaceholderText('Monthly Premium, Weekly Pass...'), 'Monthly VIP');
  const day = within(dialog).getByLabelText('Expiration Date');
  await userEvent.type(day, '01 Mar 2030{Enter}');
  await userEvent.type(within(dialog).getByLabelText('Price Paid'), '12000');
  if (minutes.total)
    await userEvent.type(within(dialog).getByLabelText('Total Minutes (leave empty for unlimited)'), minutes.total);
  if (minutes.remaining)
    await userEvent.type(
      within(dialog).getByLabelText('Remaining Minutes (same as total by default)'),
      minutes.remaining,
    );
  return dialog;
}

// A closed dialog stays in the page, hidden or (in jsdom, which ends no animation) leaving.
const shownDialogs = () =>
  document.querySelectorAll('.ant-modal-wrap:not([style*="display: none"]) .ant-modal:not(.ant-zoom-leave)').length;

const confirmDialog = () => userEvent.click(screen.getByRole('button', { name: 'OK' }));

describe('MembershipsPage', () => {
  beforeEach(async () => {
    await act(() => i18n.changeLanguage('en'));
  });

  it('lists the minutes, the status and the actions each row allows', async () => {
    await showPage();
    const cases: [string, string, string, boolean][] = [
      ['Tariff m1', '300 / 600', 'Active', true],
      ['Tariff m2', 'Unlimited', 'Expired', false],
      ['Tariff m3', '300 / 0', 'Cancelled', false],
      ['Tariff m4', '0 / 480', 'Suspended', false],
      ['Tariff m5', '10 / 20', 'paused', false],
    ];
    for (const [tariff, minutes, status, cancellable] of cases) {
      const row = within(rowOf(tariff));
      expect(row.getByText(minutes)).toBeInTheDocument();
      expect(row.getByText(status)).toBeInTheDocument();
      expect(row.queryByRole('button', { name: /Cancel/ }) !== null).toBe(cancellable);
      expect(row.getByRole('img', { name: 'delete' })).toBeInTheDocument();
    }
    expect(within(rowOf('Tariff m1')).getByText('plr-m1-0')).toBeInTheDocument();
    expect(within(rowOf('Tariff m5')).getByText('paused').previousSibling).toHaveClass('ant-badge-status-default');
    expect(within(rowOf('Tariff m1')).getAllByText('05 Mar 2026')).toHaveLength(1);
  });

  it('a player id that is missing, null or a number, or a date that does not parse, costs only its own cell', async () => {
    const anonymous: Record<string, unknown> = membership('x1', 'active', 30, 60);
    delete anonymous.user_id;
    await showPage([
      ...ROWS,
      anonymous,
      { ...membership('x2', 'expired', null, null), user_id: null },
      { ...membership('x3', 'expired', null, null), user_id: 7, expires_at: 'never' },
    ]);
    expect(within(rowOf('Tariff x1')).getByText('—', { selector: 'code' })).toBeInTheDocument();
    expect(within(rowOf('Tariff x1')).getByText('30 / 60')).toBeInTheDocument();
    expect(within(rowOf('Tariff x2')).getByText('—', { selector: 'code' })).toBeInTheDocument();
    expect(within(rowOf('Tariff x3')).getAllByText('—')).toHaveLength(2);
    expect(within(rowOf('Tariff x3')).getByText('05 Mar 2026')).toBeInTheDocument();
    expect(within(rowOf('Tariff m1')).getByText('plr-m1-0')).toBeInTheDocument();
  });

  it.each([
    ['a list with nothing in it', 200, []],
    ['a failed load', 500, { detail: 'boom' }],
  ])('shows "No memberships" after %s', async (_label, status, body) => {
    routed.answer('GET /memberships', status, body);
    renderSignedInPage('/memberships', <MembershipsPage />);
    expect(await screen.findByText('No memberships')).toBeInTheDocument();
  });

  it.each([
    ['total only: remaining takes the total', { total: '600' }, 600, 600],
    ['neither: no limit', {}, null, null],
    ['remaining only', { remaining: '300' }, null, 300],
    ['a total of 0 counts as empty', { total: '0', remaining: '50' }, null, 50],
  ])('creating with %s', async (_label, minutes, total, remaining) => {
    await showPage();
    routed.answer('POST /memberships', 201, membership('m9', 'active', remaining, total));
    await fillCreateForm(minutes);
    await confirmDialog();
    expect(await screen.findByText('Membership created successfully')).toBeInTheDocument();
    const [sent] = routed.changes();
    expect(sent.body).toEqual({
      user_id: 'plr-new',
      tariff_id: 'trf-vip',
      tariff_name: 'Monthly VIP',
      expires_at: expect.stringMatching(/^2030-0[23]-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/),
      price_paid: 12000,
      total_minutes: total,
      remaining_minutes: remaining,
      notes: null,
    });
    expect(dayjs((sent.body as { expires_at: string }).expires_at).format('YYYY-MM-DD')).toBe('2030-03-01');
    await waitFor(() => expect(listLoads()).toBe(2));
    await waitFor(() => expect(shownDialogs()).toBe(0));
  });

  it('a form that fails its rules sends nothing and names each missing field', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await showPage();
    await userEvent.click(screen.getByRole('button', { name: /New Membership/ }));
    await confirmDialog();
    for (const text of [
      'Please enter player ID',
      'Please enter tariff ID',
      'Please enter tariff name',
      'Please select expiration date',
      'Please enter price',
    ]) {
      expect(await screen.findByText(text)).toBeInTheDocument();
    }
    expect(logged).toHaveBeenCalledWith('Validation failed:', expect.anything());
    expect(routed.changes()).toEqual([]);
    logged.mockRestore();
  });

  it('a failed create keeps the dialog and its values, and reopening starts empty', async () => {
    await showPage();
    routed.answer('POST /memberships', 422, { detail: 'bad' });
    const dialog = await fillCreateForm({ total: '600' });
    await confirmDialog();
    expect(await screen.findByText('Failed to create membership')).toBeInTheDocument();
    expect(shownDialogs()).toBe(1);
    expect(within(dialog).getByPlaceholderText('Player ID')).toHaveValue('plr-new');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
    await userEvent.click(screen.getByRole('button', { name: /New Membership/ }));
    expect(within(await screen.findByRole('dialog')).getByPlaceholderText('Player ID')).toHaveValue('');
  });

  it.each([
    ['succeeds', 200, 'Membership cancelled', 2],
    ['fails', 409, 'Failed to cancel membership', 1],
  ])('cancelling after the confirmation %s', async (_label, status, text, loads) => {
    await showPage();
    routed.answer('POST /memberships/m1/cancel', status, membership('m1', 'cancelled', 300, 600));
    await userEvent.click(within(rowOf('Tariff m1')).getByRole('button', { name: /Cancel/ }));
    expect(
      await screen.findByText(
        'Are you sure you want to cancel membership for Tariff m1? This action cannot be undone.',
      ),
    ).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Cancel Membership' }));
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(routed.changes()).toEqual([{ method: 'POST', path: '/memberships/m1/cancel', query: '', body: {} }]);
    await waitFor(() => expect(listLoads()).toBe(loads));
  });

  it('"Go Back" sends nothing', async () => {
    await showPage();
    await userEvent.click(within(rowOf('Tariff m1')).getByRole('button', { name: /Cancel/ }));
    await userEvent.click(await screen.findByRole('button', { name: 'Go Back' }));
    await waitFor(() => expect(shownDialogs()).toBe(0));
    expect(routed.changes()).toEqual([]);
  });

  it.each([
    ['succeeds', 204, 'Membership deleted', 2],
    ['fails', 500, 'Failed to delete membership', 1],
  ])('deleting a membership of any status after "Yes" %s', async (_label, status, text, loads) => {
    await showPage();
    routed.answer('DELETE /memberships/m3', status);
    await userEvent.click(within(rowOf('Tariff m3')).getByRole('img', { name: 'delete' }));
    expect(await screen.findByText('Delete this membership?')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Yes' }));
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(routed.changes()).toEqual([{ method: 'DELETE', path: '/memberships/m3', query: '', body: undefined }]);
    await waitFor(() => expect(listLoads()).toBe(loads));
  });
});

describe('expiry day', () => {
  it.each([
    ['today, at its start', dayjs().startOf('day'), true],
    ['today, a minute ago', dayjs().subtract(1, 'minute'), true],
    ['tomorrow', dayjs().add(1, 'day').startOf('day'), false],
  ])('%s is disabled: %s', (_label, day, disabled) => {
    expect(isPastDay(day)).toBe(disabled);
  });
});
