import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import dayjs from 'dayjs';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { beforeToday } from '../../src/pages/reservations/CreateReservationModal';
import { reservationBody } from '../../src/pages/reservations/reservationBody';
import ReservationsPage from '../../src/pages/reservations/ReservationsPage';
import * as reservations from '../../src/services/reservations.service';
import { renderSignedIn, TENANT, TOKEN } from './signedIn';

vi.mock('../../src/services/reservations.service', () => ({
  listReservations: vi.fn(),
  createReservation: vi.fn(),
  activateReservation: vi.fn(),
  cancelReservation: vi.fn(),
  deleteReservation: vi.fn(),
}));
vi.mock('../../src/services/station.service', () => ({
  listStations: async () => [{ id: 'st-1', name: 'PC-01' }],
}));
vi.mock('../../src/services/pcgroups.service', () => ({
  listPCGroups: async () => [{ id: 'g-1', name: 'VIP Zone' }],
}));

const service = vi.mocked(reservations);

const row = (id: string, status: string, station_id: string | null, group_id: string | null) => ({
  id,
  tenant_id: TENANT,
  user_id: `user-${id}-0123456789`,
  station_id,
  group_id,
  start_time: '2026-12-20T07:00:00.000Z',
  duration_minutes: 90,
  status,
});

const LIST = [
  row('r1', 'pending', 'st-1', 'g-1'),
  row('r2', 'completed', 'st-404', null),
  row('r3', 'cancelled', null, 'g-1'),
  row('r4', 'active', null, 'g-404'),
  row('r5', 'confirmed', null, null),
  row('r6', 'expired', null, null),
  row('r7', 'someday', null, null),
];

const rowOf = async (userText: string) => (await screen.findByText(userText)).closest('tr') as HTMLElement;
const buttonsOf = (tableRow: HTMLElement) =>
  within(tableRow)
    .getAllByRole('button')
    .map((button) => button.getAttribute('aria-label') ?? button.textContent);

// No pause between keys: the forms are slow enough in jsdom.
const user = userEvent.setup({ delay: null });

beforeEach(() => {
  vi.clearAllMocks();
  service.listReservations.mockResolvedValue(LIST as reservations.ReservationResponse[]);
});

describe('ReservationsPage table', () => {
  it.each([
    ['user-r1-', 'PC-01', 'Pending', ['Activate', 'Cancel', 'delete']],
    ['user-r2-', 'Unknown Station', 'Completed', ['delete']],
    ['user-r3-', 'VIP Zone', 'Cancelled', ['delete']],
    ['user-r4-', 'Unknown Group', 'Active', ['Cancel', 'delete']],
    ['user-r5-', '-', 'Confirmed', ['Cancel', 'delete']],
    ['user-r6-', '-', 'Expired', ['Cancel', 'delete']],
    ['user-r7-', '-', 'someday', ['Cancel', 'delete']],
  ])('%s shows %s, the label %s and its actions', async (user, target, label, actions) => {
    renderSignedIn('/reservations', <ReservationsPage />);
    const tableRow = await rowOf(user);
    await waitFor(() => expect(within(tableRow).getByText(target)).toBeInTheDocument());
    expect(within(tableRow).getByText(label)).toBeInTheDocument();
    expect(within(tableRow).getByText('90 min')).toBeInTheDocument();
    expect(buttonsOf(tableRow)).toEqual(actions);
  });

  it('loads with the signed-in token and tenant and an empty query', async () => {
    renderSignedIn('/reservations', <ReservationsPage />);
    await rowOf('user-r1-');
    expect(service.listReservations).toHaveBeenCalledWith(TOKEN, {}, TENANT);
  });

  it('shows "No reservations" for an empty or failed load', async () => {
    service.listReservations.mockRejectedValue(new Error('down'));
    renderSignedIn('/reservations', <ReservationsPage />);
    expect(await screen.findByText('No reservations')).toBeInTheDocument();
  });

  it('shows a pushed list at once, a missing start time as "-"', async () => {
    const client = renderSignedIn('/reservations', <ReservationsPage />);
    await rowOf('user-r1-');
    act(() =>
      client.setQueryData(['reservations', TENANT], [{ ...row('p1', 'pending', null, null), start_time: null }]),
    );
    const pushed = await rowOf('user-p1-');
    expect(screen.queryByText('user-r1-')).not.toBeInTheDocument();
    expect(within(pushed).getAllByText('-')).toHaveLength(2);
  });

  it('a player id that is missing, null or a number, fetched or pushed, shows "-" and the rest of the row', async () => {
    const anonymous: Record<string, unknown> = row('x1', 'pending', 'st-1', null);
    delete anonymous.user_id;
    service.listReservations.mockResolvedValue([
      ...LIST,
      anonymous,
      { ...row('x2', 'pending', null, null), user_id: 42, start_time: 'some day', duration_minutes: null },
    ] as unknown as reservations.ReservationResponse[]);
    const client = renderSignedIn('/reservations', <ReservationsPage />);
    await rowOf('user-r1-');
    const codes = () => screen.getAllByText('-', { selector: 'code' }).map((code) => code.closest('tr')!);
    await waitFor(() => expect(codes()).toHaveLength(2));
    const [first, second] = codes();
    expect(first).toHaveTextContent('PC-01');
    expect(first).toHaveTextContent('90 min');
    expect(within(second).getAllByText('-')).toHaveLength(4);

    act(() =>
      client.setQueryData(
        ['reservations', TENANT],
        [{ ...row('p2', 'confirmed', null, null), user_id: null }, LIST[0]],
      ),
    );
    await waitFor(() => expect(codes()).toHaveLength(1));
    expect(codes()[0]).toHaveTextContent('Confirmed');
    expect(await rowOf('user-r1-')).toHaveTextContent('Pending');
  });
});

describe('ReservationsPage row actions', () => {
  async function askToCancel() {
    renderSignedIn('/reservations', <ReservationsPage />);
    await user.click(within(await rowOf('user-r4-')).getByRole('button', { name: /Cancel/ }));
    expect(
      await screen.findByText('Are you sure you want to cancel this reservation? This action cannot be undone.'),
    ).toBeInTheDocument();
  }

  it('"Go Back" in the cancel confirmation sends nothing', async () => {
    await askToCancel();
    await user.click(screen.getByRole('button', { name: 'Go Back' }));
    expect(service.cancelReservation).not.toHaveBeenCalled();
  });

  it('"Cancel Reservation" cancels, toasts and refetches', async () => {
    service.cancelReservation.mockResolvedValue({} as reservations.ReservationResponse);
    await askToCancel();
    await user.click(screen.getByRole('button', { name: 'Cancel Reservation' }));
    expect(await screen.findByText('Reservation cancelled')).toBeInTheDocument();
    expect(service.cancelReservation).toHaveBeenCalledWith('r4', TOKEN, TENANT);
    await waitFor(() => expect(service.listReservations).toHaveBeenCalledTimes(2));
  });

  it('"No" in the delete pop-up sends nothing; "Yes" deletes', async () => {
    service.deleteReservation.mockResolvedValue(undefined);
    renderSignedIn('/reservations', <ReservationsPage />);
    const tableRow = await rowOf('user-r2-');
    await user.click(within(tableRow).getByRole('button', { name: 'delete' }));
    await user.click(await screen.findByRole('button', { name: 'No' }));
    expect(service.deleteReservation).not.toHaveBeenCalled();
    await user.click(within(tableRow).getByRole('button', { name: 'delete' }));
    await user.click(await screen.findByRole('button', { name: 'Yes' }));
    expect(await screen.findByText('Reservation deleted')).toBeInTheDocument();
    expect(service.deleteReservation).toHaveBeenCalledWith('r2', TOKEN, TENANT);
  });

  it.each([
    ['resolves', 'Reservation activated', 2],
    ['rejects', 'Failed to activate reservation', 1],
  ])('activating that %s toasts "%s"', async (outcome, toast, loads) => {
    if (outcome === 'resolves') service.activateReservation.mockResolvedValue({} as reservations.ReservationResponse);
    else service.activateReservation.mockRejectedValue(new Error('refused'));
    renderSignedIn('/reservations', <ReservationsPage />);
    await user.click(within(await rowOf('user-r1-')).getByRole('button', { name: /Activate/ }));
    expect(await screen.findByText(toast)).toBeInTheDocument();
    expect(service.activateReservation).toHaveBeenCalledWith('r1', TOKEN, TENANT);
    await waitFor(() => expect(service.listReservations).toHaveBeenCalledTimes(loads));
  });
});

describe('creating a reservation', () => {
  it('an empty form shows the required messages and sends nothing', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    renderSignedIn('/reservations', <ReservationsPage />);
    await user.click(await screen.findByRole('button', { name: /New Reservation/ }));
    await user.click(screen.getByRole('button', { name: 'OK' }));
    for (const text of ['Please enter player ID', 'Please select start time', 'Please enter duration']) {
      expect(await screen.findByText(text)).toBeInTheDocument();
    }
    expect(console.error).toHaveBeenCalledWith('Validation failed:', expect.anything());
    expect(service.createReservation).not.toHaveBeenCalled();
  });

  it.each([
    [
      'a deposit of 0 and empty notes go as null',
      { deposit_amount: 0, notes: '' },
      { deposit_amount: null, notes: null, station_id: null, group_id: null },
    ],
    ['nothing optional given', {}, { deposit_amount: null, notes: null, station_id: null, group_id: null }],
    [
      'a station and a group both go',
      { station_id: 'st-1', group_id: 'g-1', deposit_amount: 500, notes: 'VIP' },
      { station_id: 'st-1', group_id: 'g-1', deposit_amount: 500, notes: 'VIP' },
    ],
  ])('body: %s', (_label, optional, expected) => {
    const picked = dayjs('2026-12-20T12:00:00+05:00');
    expect(reservationBody({ user_id: 'u-1', start_time: picked, duration_minutes: 60, ...optional })).toEqual({
      user_id: 'u-1',
      start_time: '2026-12-20T07:00:00.000Z',
      duration_minutes: 60,
      ...expected,
    });
  });

  it.each([
    ['yesterday evening', dayjs().subtract(1, 'day').endOf('day'), true],
    ['the first minute of today', dayjs().startOf('day'), false],
    ['tomorrow', dayjs().add(1, 'day'), false],
  ])('%s can be picked: %s', (_label, day, closed) => {
    expect(beforeToday(day)).toBe(closed);
  });
});
