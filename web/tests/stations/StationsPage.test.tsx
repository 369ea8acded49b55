import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEventBase, { PointerEventsCheckLevel } from '@testing-library/user-event';
import { App as AntApp, message } from 'antd';
import { AxiosError, AxiosHeaders } from 'axios';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes, useLocation, useNavigate } from 'react-router-dom';
import StationsPage from '../../src/pages/stations/StationsPage';
import * as service from '../../src/services/station.service';
import type { StationResponse } from '../../src/services/station.service';
import { formatFullDate } from '../../src/pages/stations/stationFormat';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { AuthProvider } from '../../src/shared/auth';
import { staffToken } from '../tokens';

// Typing without a pause between keys keeps the form cases quick on a busy machine.
// The component library's pop-ups ignore the pointer while they animate in; a real user waits
// for that, so the test does not let the passing state fail a click.
const userEvent = userEventBase.setup({ delay: null, pointerEventsCheck: PointerEventsCheckLevel.Never });

vi.mock('../../src/services/station.service', () => ({
  listStations: vi.fn(),
  getStation: vi.fn(),
  createStation: vi.fn(),
  updateStation: vi.fn(),
  approveStation: vi.fn(),
  rejectStation: vi.fn(),
  sendStationCommand: vi.fn(),
  wakeStation: vi.fn(),
  bulkWakeStations: vi.fn(),
  bulkSendCommand: vi.fn(),
}));

const TOKEN = staffToken();
const TENANT = 'club-1';

const station = (id: string, status: string, extra: Partial<StationResponse> = {}): StationResponse => ({
  id,
  tenant_id: TENANT,
  name: id.toUpperCase(),
  host: `AA:BB:${id}`,
  status: status as StationResponse['status'],
  notes: null,
  config: null,
  created_at: '2026-03-01T10:00:00Z',
  updated_at: '2026-03-01T10:00:00Z',
  last_seen_at: null,
  ...extra,
});

const FLOOR = [
  station('pc-1', 'online', { cpu_usage: 20, memory_usage: 30 }),
  station('pc-2', 'offline'),
  station('pc-3', 'pending'),
  station('pc-4', 'pending'),
  station('pc-5', 'maintenance'),
];

function Address() {
  const location = useLocation();
  return <p data-testid="address">{location.pathname + location.search}</p>;
}

function HistoryBack() {
  const navigate = useNavigate();
  return <button onClick={() => navigate(-1)}>History back</button>;
}

function renderStations(entry = '/stations', token = TOKEN, beside?: ReactNode) {
  localStorage.setItem(TOKEN_STORAGE_KEY, token);
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <AuthProvider>
        <MemoryRouter initialEntries={[entry]} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
          <AntApp>
            <Routes>
              <Route
                path="/stations"
                element={
                  <>
                    <StationsPage />
                    <Address />
                    {beside}
                  </>
                }
              />
            </Routes>
          </AntApp>
        </MemoryRouter>
      </AuthProvider>
    </QueryClientProvider>,
  );
  return client;
}

const failure = (status: number, data: unknown) =>
  new AxiosError('failed', 'ERR_BAD_REQUEST', undefined, null, {
    status,
    statusText: String(status),
    data,
    headers: {},
    config: { headers: new AxiosHeaders() },
  });

const rowOf = (name: string) => screen.getByText(name, { selector: 'strong' }).closest('tr')!;
const filterSelect = () => screen.getByRole('combobox', { name: 'Status filter' }).closest('.ant-select')!;

async function chooseOption(select: Element, label: string) {
  await userEvent.click(select.querySelector('.ant-select-selector')!);
  const options = await waitFor(() => {
    const found = [...document.querySelectorAll<HTMLElement>(`.ant-select-item-option[title="${label}"]`)];
    expect(found.length).toBeGreaterThan(0);
    return found;
  });
  await userEvent.click(options.at(-1)!);
}

async function openRowMenu(name: string) {
  await userEvent.click(within(rowOf(name)).getByRole('button', { name: 'More' }));
  return screen.findByRole('menu');
}

beforeEach(() => {
  vi.clearAllMocks();
  message.destroy();
  vi.mocked(service.listStations).mockResolvedValue(FLOOR);
  vi.mocked(service.getStation).mockImplementation(async (id) => FLOOR.find((row) => row.id === id)!);
});

describe('StationsPage filter and address', () => {
  it.each([
    ['/stations', {}, 'All Stations'],
    ['/stations?status=offline', { status: 'offline' }, 'Offline'],
    ['/stations?status=pending', { status: 'pending' }, 'Pending Approval'],
    ['/stations?status=occupied', { status: 'occupied' }, 'occupied'],
  ])('%s lists with %j and shows the filter %s', async (entry, query, shown) => {
    renderStations(entry);
    await waitFor(() => expect(service.listStations).toHaveBeenCalledWith(TOKEN, query, TENANT));
    expect(filterSelect().querySelector('.ant-select-selection-item')).toHaveTextContent(shown);
  });

  it('choosing "All Stations" drops the query; "View Pending" sets it', async () => {
    renderStations('/stations?status=offline');
    await screen.findByText('PC-1');
    await chooseOption(filterSelect(), 'All Stations');
    await waitFor(() => expect(screen.getByTestId('address')).toHaveTextContent(/^\/stations$/));
    await waitFor(() => expect(service.listStations).toHaveBeenLastCalledWith(TOKEN, {}, TENANT));

    await userEvent.click(await screen.findByRole('button', { name: 'View Pending' }));
    expect(screen.getByTestId('address')).toHaveTextContent('/stations?status=pending');
  });

  it('a filter chosen on the page gives way to the address when the history moves back', async () => {
    renderStations('/stations?status=offline', TOKEN, <HistoryBack />);
    await screen.findByText('PC-1');
    await chooseOption(filterSelect(), 'Online');
    await waitFor(() => expect(screen.getByTestId('address')).toHaveTextContent('/stations?status=online'));
    expect(filterSelect().querySelector('.ant-select-selection-item')).toHaveTextContent('Online');

    await userEvent.click(screen.getByRole('button', { name: 'History back' }));
    await waitFor(() => expect(screen.getByTestId('address')).toHaveTextContent('/stations?status=offline'));
    expect(filterSelect().querySelector('.ant-select-selection-item')).toHaveTextContent('Offline');
    expect(service.listStations).toHaveBeenLastCalledWith(TOKEN, { status: 'offline' }, TENANT);
  });
});

describe('StationsPage list', () => {
  it('counts the loaded list and warns about pending stations', async () => {
    renderStations();
    await screen.findByText('PC-1');
    const figure = (title: string) =>
      screen.getByText(title, { selector: '.ant-statistic-title *' }).closest('.ant-statistic')!;
    expect(
      ['Total Stations', 'Online', 'Offline', 'Pending'].map(
        (title) => figure(title).querySelector('.ant-statistic-content-value')!.textContent,
      ),
    ).toEqual(['5', '1', '1', '2']);
    expect(screen.getByText('2 station(s) awaiting approval')).toBeInTheDocument();
    expect(rowOf('PC-3')).toHaveClass('pending-row');
    expect(rowOf('PC-1')).not.toHaveClass('pending-row');
  });

  it.each([
    ['neither figure', { cpu_usage: 0, memory_usage: null }, null],
    ['80 keeps the normal colour', { cpu_usage: 80, memory_usage: 10 }, ['80%', 'rgb(24, 144, 255)']],
    ['above 80 is red and rounded', { cpu_usage: 80.5 }, ['81%', 'rgb(255, 77, 79)']],
  ])('hardware: %s', async (_label, figures, cpu) => {
    vi.mocked(service.listStations).mockResolvedValue([station('pc-9', 'online', figures)]);
    renderStations();
    const row = rowOf(await screen.findByText('PC-9').then((node) => node.textContent!));
    if (cpu === null) {
      expect(within(row).getByText('No data')).toBeInTheDocument();
      return;
    }
    const cpuLine = within(row).getByText('CPU').parentElement!.parentElement!;
    expect(cpuLine).toHaveTextContent(cpu[0]);
    expect(cpuLine.querySelector<HTMLElement>('.ant-progress-bg')!.style.background).toBe(cpu[1]);
  });

  it.each([
    ['PC-3', ['Approve', 'Reject']],
    ['PC-2', ['Wake Up (WoL)', 'More']],
    ['PC-1', ['More']],
  ])('row %s offers %j', async (name, buttons) => {
    renderStations();
    await screen.findByText('PC-1');
    expect(
      within(rowOf(name))
        .getAllByRole('button')
        .map((button) => button.getAttribute('aria-label')),
    ).toEqual(buttons);
  });

  it.each([
    [
      'PC-2',
      ['Wake Up (WoL)', 'Restart Station', 'Shutdown', 'Lock Screen', 'Unlock Screen', 'Show Message', 'Force Logout'],
    ],
    ['PC-1', ['Restart Station', 'Shutdown', 'Lock Screen', 'Unlock Screen', 'Show Message', 'Force Logout']],
  ])("row %s's menu", async (name, entries) => {
    renderStations();
    await screen.findByText('PC-1');
    const menu = await openRowMenu(name);
    expect(
      within(menu)
        .getAllByRole('menuitem')
        .map((item) => item.textContent),
    ).toEqual(entries);
  });

  it.each([[[]], [null]])('an empty (%j) or failed list shows the empty state and no bulk bar', async (reply) => {
    if (reply === null) vi.mocked(service.listStations).mockRejectedValue(failure(500, {}));
    else vi.mocked(service.listStations).mockResolvedValue(reply);
    renderStations();
    expect(await screen.findByText('No stations found')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Add First Station' })).toBeInTheDocument();
    expect(screen.queryByRole('table')).toBeNull();
  });

  it('a station without a status or with an unreadable last-seen time costs only its own cells', async () => {
    const broken = [
      { ...station('pc-7', 'online'), status: undefined },
      station('pc-8', 'offline', { last_seen_at: 'yesterday-ish', created_at: 'soon' }),
    ] as unknown as StationResponse[];
    vi.mocked(service.listStations).mockResolvedValue([...FLOOR, ...broken]);
    vi.mocked(service.getStation).mockImplementation(async (id) => [...FLOOR, ...broken].find((row) => row.id === id)!);
    renderStations();
    await screen.findByText('PC-1');
    expect(within(rowOf('PC-7')).getAllByRole('cell')[2]).toHaveTextContent(/^—$/);
    expect(within(rowOf('PC-8')).getAllByRole('cell')[2]).toHaveTextContent(/^Offline$/);
    expect(within(rowOf('PC-8')).getAllByRole('cell')[3]).toHaveTextContent(/^Never$/);
    expect(within(rowOf('PC-2')).getAllByRole('cell')[2]).toHaveTextContent(/^Offline$/);

    await userEvent.click(within(rowOf('PC-8')).getByText('PC-8'));
    const drawer = await screen.findByRole('dialog');
    await within(drawer).findByText('Last Seen');
    const detail = (label: string) => within(drawer).getByText(label).closest('tr')!;
    expect(detail('Last Seen')).toHaveTextContent(/^Last Seen—$/);
    expect(detail('Created')).toHaveTextContent(/^Created—$/);
  });
});

describe('StationsPage actions', () => {
  it('approving from a row toasts and reloads the list; a failure only toasts', async () => {
    vi.mocked(service.approveStation)
      .mockResolvedValueOnce(station('pc-3', 'online'))
      .mockRejectedValueOnce(failure(409, {}));
    renderStations();
    await screen.findByText('PC-3');
    await userEvent.click(within(rowOf('PC-3')).getByRole('button', { name: 'Approve' }));
    expect(await screen.findByText('Station approved!')).toBeInTheDocument();
    expect(service.approveStation).toHaveBeenCalledWith('pc-3', TOKEN, TENANT);
    await waitFor(() => expect(service.listStations).toHaveBeenCalledTimes(2));
    expect(screen.queryByText('Station Details')).toBeNull();

    await userEvent.click(within(rowOf('PC-4')).getByRole('button', { name: 'Approve' }));
    expect(await screen.findByText('Failed to approve station')).toBeInTheDocument();
    expect(service.listStations).toHaveBeenCalledTimes(2);
  });

  it('rejecting from the drawer asks first, then closes the drawer', async () => {
    vi.mocked(service.rejectStation).mockResolvedValue(undefined);
    renderStations();
    await userEvent.click(await screen.findByText('PC-3'));
    const drawer = await screen.findByRole('dialog');
    await userEvent.click(await within(drawer).findByRole('button', { name: /Reject/ }));
    expect(await screen.findByText('This will permanently remove the station.')).toBeInTheDocument();
    expect(service.rejectStation).not.toHaveBeenCalled();
    await userEvent.click(screen.getByRole('button', { name: 'OK' }));
    expect(await screen.findByText('Station rejected')).toBeInTheDocument();
    expect(service.rejectStation).toHaveBeenCalledWith('pc-3', TOKEN, TENANT);
    await waitFor(() => expect(document.querySelector('.ant-drawer-open')).toBeNull());
  });

  it('a row reject asks with the station name', async () => {
    renderStations();
    await screen.findByText('PC-4');
    await userEvent.click(within(rowOf('PC-4')).getByRole('button', { name: 'Reject' }));
    expect(await screen.findByText('Are you sure you want to reject "PC-4"?')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(service.rejectStation).not.toHaveBeenCalled();
  });

  it.each([
    [
      'the reply message',
      () => Promise.resolve({ station_id: 'pc-2', mac_address: 'AA', status: 'sent', message: 'Packet sent to PC-2' }),
      'Packet sent to PC-2',
    ],
    [
      'the error detail',
      () => Promise.reject(failure(409, { detail: 'PC-2 has no MAC address' })),
      'PC-2 has no MAC address',
    ],
    ['the fallback', () => Promise.reject(failure(409, {})), 'Failed to send Wake-on-LAN'],
  ])('waking toasts %s', async (_label, reply, text) => {
    vi.mocked(service.wakeStation).mockImplementation(reply as () => Promise<service.WakeOnLanResponse>);
    renderStations();
    await screen.findByText('PC-2');
    await userEvent.click(within(rowOf('PC-2')).getByRole('button', { name: 'Wake Up (WoL)' }));
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(service.wakeStation).toHaveBeenCalledWith('pc-2', TOKEN, TENANT);
  });

  it('a menu command is sent with an empty payload and leaves the drawer closed', async () => {
    vi.mocked(service.sendStationCommand)
      .mockResolvedValueOnce({ id: 'c', type: 'lock_screen', payload: {}, issued_at: '' })
      .mockRejectedValueOnce(failure(409, {}));
    renderStations();
    await screen.findByText('PC-1');
    await userEvent.click(within(await openRowMenu('PC-1')).getByText('Lock Screen'));
    expect(await screen.findByText('Command "lock_screen" sent successfully')).toBeInTheDocument();
    expect(service.sendStationCommand).toHaveBeenCalledWith(
      'pc-1',
      { command_type: 'lock_screen', payload: {} },
      TOKEN,
      TENANT,
    );
    expect(service.getStation).not.toHaveBeenCalled();

    await userEvent.click(within(await openRowMenu('PC-1')).getByText('Force Logout'));
    expect(await screen.findByText('Failed to send command')).toBeInTheDocument();
  });

  it('"Show Message" opens the drawer and the dialog; the dialog clears at once and sends message and duration', async () => {
    let answer!: () => void;
    vi.mocked(service.sendStationCommand).mockImplementation(
      () =>
        new Promise(
          (resolve) => (answer = () => resolve({ id: 'c', type: 'show_message', payload: {}, issued_at: '' })),
        ),
    );
    renderStations();
    await screen.findByText('PC-1');
    await userEvent.click(within(await openRowMenu('PC-1')).getByText('Show Message'));
    const dialog = (await screen.findByText('Send Message to Station')).closest('.ant-modal') as HTMLElement;
    await waitFor(() => expect(service.getStation).toHaveBeenCalledWith('pc-1', TOKEN, TENANT));

    await userEvent.click(within(dialog).getByRole('button', { name: 'OK' }));
    expect(await within(dialog).findByText('Enter message')).toBeInTheDocument();
    expect(service.sendStationCommand).not.toHaveBeenCalled();

    await userEvent.type(within(dialog).getByPlaceholderText('Your session will end in 5 minutes...'), 'Closing soon');
    await userEvent.click(within(dialog).getByRole('button', { name: 'OK' }));
    // Sent and cleared while the command is still on its way.
    await waitFor(() =>
      expect(within(dialog).getByPlaceholderText('Your session will end in 5 minutes...')).toHaveValue(''),
    );
    expect(service.sendStationCommand).toHaveBeenCalledWith(
      'pc-1',
      { command_type: 'show_message', payload: { message: 'Closing soon', duration: 10 } },
      TOKEN,
      TENANT,
    );
    act(() => answer());
    expect(await screen.findByText('Command "show_message" sent successfully')).toBeInTheDocument();
  });

  it.each([
    ['online', ['Restart Station', 'Shutdown', 'Lock Screen', 'Unlock Screen', 'Show Message', 'Force Logout']],
    ['offline', ['Wake Up (WoL)']],
    ['maintenance', []],
  ])('the drawer of an %s station can use %j', async (status, usable) => {
    vi.mocked(service.listStations).mockResolvedValue([station('pc-7', status)]);
    vi.mocked(service.getStation).mockResolvedValue(station('pc-7', status));
    renderStations();
    await userEvent.click(await screen.findByText('PC-7'));
    const drawer = await screen.findByRole('dialog');
    await userEvent.click(await within(drawer).findByRole('tab', { name: 'Commands' }));
    const buttons = within(drawer)
      .getAllByRole('button')
      .filter((button) => button.closest('.ant-tabs-tabpane'));
    expect(
      buttons.filter((button) => !(button as HTMLButtonElement).disabled).map((button) => button.textContent),
    ).toEqual(usable);
  });

  it.each([
    [
      'bulk wake',
      /Wake All/,
      () => vi.mocked(service.bulkWakeStations),
      'WoL sent: 1 successful, 1 failed',
      'Failed to send bulk Wake-on-LAN',
    ],
    [
      'bulk restart',
      /Restart All/,
      () => vi.mocked(service.bulkSendCommand),
      'restart: 1 successful, 1 failed',
      'Failed to send bulk command',
    ],
  ])('%s: the summary toast clears the ticks; a failure keeps them', async (_label, button, mock, success, failed) => {
    mock()
      .mockResolvedValueOnce({ total: 2, successful: 1, failed: 1, results: [] })
      .mockRejectedValueOnce(failure(500, {}));
    renderStations();
    await screen.findByText('PC-1');
    for (const name of ['PC-1', 'PC-2']) await userEvent.click(within(rowOf(name)).getByRole('checkbox'));
    expect(screen.getByText('2 selected')).toBeInTheDocument();
    expect(service.getStation).not.toHaveBeenCalled();

    await userEvent.click(screen.getByRole('button', { name: button }));
    expect(await screen.findByText(success)).toBeInTheDocument();
    expect(mock().mock.calls[0].slice(0, 1)).toEqual([['pc-1', 'pc-2']]);
    await waitFor(() => expect(screen.queryByText('2 selected')).toBeNull());

    await userEvent.click(within(rowOf('PC-1')).getByRole('checkbox'));
    await userEvent.click(screen.getByRole('button', { name: button }));
    expect(await screen.findByText(failed)).toBeInTheDocument();
    expect(screen.getByText('1 selected')).toBeInTheDocument();
  });
});

describe('StationsPage tooltips', () => {
  const SEEN = '2026-03-01T10:00:00Z';
  it.each([
    [
      'the last-seen time',
      'PC-2',
      (row: HTMLElement) => within(row).getByText(formatFullDate(SEEN)),
      formatFullDate(SEEN),
    ],
    ['Approve', 'PC-3', (row: HTMLElement) => within(row).getByRole('button', { name: 'Approve' }), 'Approve'],
    ['Reject', 'PC-3', (row: HTMLElement) => within(row).getByRole('button', { name: 'Reject' }), 'Reject'],
    [
      'Wake Up',
      'PC-2',
      (row: HTMLElement) => within(row).getByRole('button', { name: 'Wake Up (WoL)' }),
      'Wake Up (WoL)',
    ],
  ])('%s of row %s shows its tooltip under the pointer', async (_part, name, partOf, title) => {
    vi.mocked(service.listStations).mockResolvedValue(
      FLOOR.map((row) => (row.id === 'pc-2' ? { ...row, last_seen_at: SEEN } : row)),
    );
    renderStations();
    await screen.findByText('PC-1');
    const part = partOf(rowOf(name));
    await userEvent.hover(part);
    expect((await screen.findByRole('tooltip')).textContent).toBe(title);
    expect(part).toHaveAttribute('aria-describedby', screen.getByRole('tooltip').id);
  });
});

describe('StationsPage row handlers after a filter change', () => {
  it('approving from a row reloads the list now on show', async () => {
    vi.mocked(service.listStations).mockImplementation(async (_token, params) =>
      FLOOR.filter((row) => !params?.status || row.status === params.status),
    );
    vi.mocked(service.approveStation).mockResolvedValue(station('pc-3', 'online'));
    renderStations();
    await screen.findByText('PC-1');
    await chooseOption(filterSelect(), 'Pending Approval');
    await waitFor(() => expect(screen.queryByText('PC-1')).toBeNull());
    const loads = vi.mocked(service.listStations).mock.calls.length;

    await userEvent.click(within(rowOf('PC-3')).getByRole('button', { name: 'Approve' }));
    await waitFor(() => expect(service.listStations).toHaveBeenCalledTimes(loads + 1));
    expect(service.listStations).toHaveBeenLastCalledWith(TOKEN, { status: 'pending' }, TENANT);
  });
});

describe('StationsPage ticks', () => {
  it('survive a filter change, also for rows the new list does not hold', async () => {
    vi.mocked(service.listStations).mockImplementation(async (_token, params) =>
      FLOOR.filter((row) => !params?.status || row.status === params.status),
    );
    vi.mocked(service.bulkWakeStations).mockResolvedValue({ total: 2, successful: 2, failed: 0, results: [] });
    renderStations();
    await screen.findByText('PC-1');
    await userEvent.click(within(rowOf('PC-1')).getByRole('checkbox'));
    await chooseOption(filterSelect(), 'Offline');
    await waitFor(() => expect(screen.queryByText('PC-1')).toBeNull());
    expect(screen.getByText('1 selected')).toBeInTheDocument();
    await userEvent.click(within(rowOf('PC-2')).getByRole('checkbox'));
    await userEvent.click(screen.getByRole('button', { name: /Wake All/ }));
    await waitFor(() => expect(service.bulkWakeStations).toHaveBeenCalledWith(['pc-1', 'pc-2'], TOKEN, TENANT));
  });
});

describe('StationsPage dialogs', () => {
  async function openCreate() {
    await screen.findByText('PC-1');
    await userEvent.click(screen.getByRole('button', { name: /Add Station/ }));
    return (await screen.findByText('Add New Station')).closest('.ant-modal') as HTMLElement;
  }

  async function fillCreate(dialog: HTMLElement, name: string, host: string, notes?: string) {
    await userEvent.type(within(dialog).getByPlaceholderText('PC-01'), name);
    await userEvent.type(within(dialog).getByPlaceholderText('192.168.1.10 or AA:BB:CC:DD:EE:FF'), host);
    if (notes !== undefined) await userEvent.type(within(dialog).getByPlaceholderText('Optional notes'), notes);
  }

  it('create: rules block an empty form; a cancelled dialog keeps its values', async () => {
    renderStations();
    const dialog = await openCreate();
    await userEvent.click(within(dialog).getByRole('button', { name: 'OK' }));
    expect(await within(dialog).findByText('Enter station name')).toBeInTheDocument();
    expect(await within(dialog).findByText('Enter host')).toBeInTheDocument();
    expect(service.createStation).not.toHaveBeenCalled();

    await fillCreate(dialog, 'PC-11', '10.0.0.11');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
    await userEvent.click(screen.getByRole('button', { name: /Add Station/ }));
    expect(within(dialog).getByPlaceholderText('PC-01')).toHaveValue('PC-11');
  });

  it('create: success sends, toasts, reloads the list and clears the form', async () => {
    vi.mocked(service.createStation).mockResolvedValue(station('pc-new', 'offline'));
    renderStations();
    const dialog = await openCreate();
    await fillCreate(dialog, 'PC-11', '10.0.0.11', '   ');
    await userEvent.click(within(dialog).getByRole('button', { name: 'OK' }));
    expect(await screen.findByText('Station created successfully')).toBeInTheDocument();
    expect(service.createStation).toHaveBeenCalledWith(
      { name: 'PC-11', host: '10.0.0.11', status: 'offline', notes: null },
      TOKEN,
      TENANT,
    );
    await waitFor(() => expect(service.listStations).toHaveBeenCalledTimes(2));
    await userEvent.click(screen.getByRole('button', { name: /Add Station/ }));
    expect(within(dialog).getByPlaceholderText('PC-01')).toHaveValue('');
  });

  it('a failed create keeps the dialog and its values', async () => {
    vi.mocked(service.createStation).mockRejectedValue(failure(422, {}));
    renderStations();
    const dialog = await openCreate();
    await fillCreate(dialog, 'PC-12', 'AA:BB', '  corner seat ');
    await userEvent.click(within(dialog).getByRole('button', { name: 'OK' }));
    expect(await screen.findByText('Failed to create station')).toBeInTheDocument();
    expect(service.createStation).toHaveBeenCalledWith(
      { name: 'PC-12', host: 'AA:BB', status: 'offline', notes: 'corner seat' },
      TOKEN,
      TENANT,
    );
    expect(within(dialog).getByPlaceholderText('PC-01')).toHaveValue('PC-12');
  });

  it('without a club in the sign-in, create fails at once and nothing is loaded', async () => {
    renderStations('/stations', staffToken({ tenant_id: undefined }));
    await userEvent.click(await screen.findByRole('button', { name: 'Add First Station' }));
    const dialog = (await screen.findByText('Add New Station')).closest('.ant-modal') as HTMLElement;
    await fillCreate(dialog, 'PC-13', 'AA:BB');
    await userEvent.click(within(dialog).getByRole('button', { name: 'OK' }));
    expect(await screen.findByText('Failed to create station')).toBeInTheDocument();
    expect(service.createStation).not.toHaveBeenCalled();
    expect(service.listStations).not.toHaveBeenCalled();
  });

  it.each([
    ['  new line\nsecond  ', 'new line\nsecond'],
    ['   ', null],
  ])('notes %j are saved as %j, and the list and details reload', async (typed, sent) => {
    vi.mocked(service.updateStation).mockResolvedValue(station('pc-1', 'online'));
    vi.mocked(service.getStation).mockResolvedValue(station('pc-1', 'online', { notes: 'old notes' }));
    renderStations();
    await userEvent.click(await screen.findByText('PC-1'));
    const drawer = await screen.findByRole('dialog');
    await userEvent.click(await within(drawer).findByRole('button', { name: 'Edit Notes' }));
    const notes = screen.getByPlaceholderText('Add notes');
    expect(notes).toHaveValue('old notes');
    await userEvent.clear(notes);
    await userEvent.type(notes, typed);
    await userEvent.click(within(notes.closest('.ant-modal') as HTMLElement).getByRole('button', { name: 'OK' }));
    expect(await screen.findByText('Notes updated')).toBeInTheDocument();
    expect(service.updateStation).toHaveBeenCalledWith('pc-1', { notes: sent }, TOKEN, TENANT);
    await waitFor(() => expect(service.getStation).toHaveBeenCalledTimes(2));
    expect(service.listStations).toHaveBeenCalledTimes(2);
  });
});

describe('StationsPage refresh', () => {
  const refreshButton = () => screen.getByRole('button', { name: 'Refresh' });
  const spinning = () => refreshButton().querySelector('.anticon-spin') !== null;

  it('spins while the list on show loads, and stops once it has come', async () => {
    const replies: ((rows: StationResponse[]) => void)[] = [];
    vi.mocked(service.listStations).mockImplementation(() => new Promise((resolve) => replies.push(resolve)));
    renderStations();
    await waitFor(() => expect(spinning()).toBe(true));
    act(() => replies[0](FLOOR));
    await screen.findByText('PC-1');
    await waitFor(() => expect(spinning()).toBe(false));

    await userEvent.click(refreshButton());
    await waitFor(() => expect(spinning()).toBe(true));
    act(() => replies[1](FLOOR));
    await waitFor(() => expect(spinning()).toBe(false));
    expect(service.listStations).toHaveBeenCalledTimes(2);
  });

  it('a load that brings the same list back still brings the last-seen times up to date', async () => {
    let clock = Date.parse('2026-03-01T10:00:10Z');
    vi.spyOn(Date, 'now').mockImplementation(() => clock);
    vi.mocked(service.listStations).mockImplementation(async () => [
      station('pc-1', 'online', { last_seen_at: '2026-03-01T10:00:00Z' }),
    ]);
    try {
      renderStations();
      expect(await within(await waitFor(() => rowOf('PC-1'))).findByText('10s ago')).toBeInTheDocument();
      clock += 5 * 60_000;
      await userEvent.click(refreshButton());
      expect(await within(rowOf('PC-1')).findByText('5m ago')).toBeInTheDocument();
    } finally {
      vi.mocked(Date.now).mockRestore();
    }
  });
});
