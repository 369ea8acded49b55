import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { AxiosError, AxiosHeaders } from 'axios';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import PlayersPage from '../../src/pages/players/PlayersPage';
import * as players from '../../src/services/players.service';
import { expectLabelsReachOwnFields } from '../pages/dialogFields';
import { staffToken } from '../tokens';
import { renderSignedIn, TENANT, TOKEN } from '../reservations/signedIn';

vi.mock('../../src/services/players.service', () => ({
  listPlayers: vi.fn(),
  getPlayer: vi.fn(),
  getPlayerTransactions: vi.fn(),
  updatePlayerBalance: vi.fn(),
  createPlayer: vi.fn(),
}));
const service = vi.mocked(players);

const player = (id: string, username: string, balance: number, active_sessions = 0): players.PlayerResponse => ({
  id: `${id}-0000-4000-8000`,
  username,
  created_at: '2026-11-01T10:00:00Z',
  balance,
  active_sessions,
  total_sessions: 4,
  total_playtime_minutes: 65,
});
const ALI = player('aaaa1111', 'ali', 100, 1);
const PAGE = [ALI, player('bbbb2222', 'bota', 200), player('cccc3333', 'dana', 301, 2), player('dddd4444', 'zero', 0)];

const refusal = (data: unknown) =>
  new AxiosError('refused', undefined, undefined, undefined, {
    data,
    status: 409,
    statusText: '',
    headers: {},
    config: { headers: new AxiosHeaders() },
  });

const card = (title: string) => screen.getByText(title).closest('.ant-card') as HTMLElement;
const rowOf = async (username: string) => (await screen.findByText(username)).closest('tr') as HTMLElement;
// Modals in tests share one title id, so a dialog is found by what it holds.
const dialogWith = async (text: string | RegExp) =>
  (await screen.findByText(text)).closest('[role=dialog]') as HTMLElement;
const lastButton = async (name: string) => (await screen.findAllByRole('button', { name })).at(-1)!;

async function openBalance(username: string) {
  await user.click(within(await rowOf(username)).getByRole('button', { name: /Top Up/ }));
  return dialogWith('Current Balance:');
}

async function openCreateDialog() {
  await user.click(await screen.findByRole('button', { name: /Добавить игрока/ }));
  return dialogWith('Начальный баланс');
}

// No pause between keys: the forms are slow enough in jsdom.
const user = userEvent.setup({ delay: null });

beforeEach(() => {
  vi.clearAllMocks();
  service.listPlayers.mockResolvedValue({ players: PAGE, total: 57 });
  service.getPlayer.mockResolvedValue({ ...ALI, balance: 600, last_session_at: null });
  service.getPlayerTransactions.mockResolvedValue({ transactions: [], total: 0 });
});

describe('PlayersPage list', () => {
  it('counts the server total but sums only the loaded page; shows the total text', async () => {
    renderSignedIn('/players', <PlayersPage />);
    expect(await screen.findByText('Total 57 players')).toBeInTheDocument();
    expect(within(card('Total Players')).getByText('57')).toBeInTheDocument();
    expect(within(card('Active Now')).getByText('2')).toBeInTheDocument();
    expect(within(card('Total Balance')).getByText('601')).toBeInTheDocument();
    expect(within(card('Avg. Balance')).getByText('150')).toBeInTheDocument();
    expect(service.listPlayers).toHaveBeenCalledWith(TOKEN, { search: undefined, page: 1, page_size: 20 }, TENANT);
  });

  it('shows a balance of 0 in red and one above 0 in green', async () => {
    renderSignedIn('/players', <PlayersPage />);
    expect(within(await rowOf('zero')).getByText('0 ₸').parentElement).toHaveStyle({ color: '#ff4d4f' });
    expect(within(await rowOf('ali')).getByText('100 ₸').parentElement).toHaveStyle({ color: '#52c41a' });
  });

  it('searches only on Enter, as typed and from page 1; a search matching nobody shows "No players yet"', async () => {
    renderSignedIn('/players', <PlayersPage />);
    await rowOf('ali');
    service.listPlayers.mockResolvedValue({ players: [], total: 0 });
    await user.type(screen.getByPlaceholderText('Search by username...'), ' no one');
    expect(service.listPlayers).toHaveBeenCalledTimes(1);
    await user.keyboard('{Enter}');
    expect(await screen.findByText('No players yet')).toBeInTheDocument();
    expect(screen.queryByText('Total 57 players')).not.toBeInTheDocument();
    expect(service.listPlayers).toHaveBeenLastCalledWith(TOKEN, { search: ' no one', page: 1, page_size: 20 }, TENANT);
  });

  it('sends no player request without a tenant', async () => {
    renderSignedIn('/players', <PlayersPage />, staffToken({ tenant_id: undefined }));
    expect(await screen.findByText('Players')).toBeInTheDocument();
    // A short look for a late request: nothing marks that none is coming.
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(service.listPlayers).not.toHaveBeenCalled();
  });
});

describe('balance changes', () => {
  async function askToWithdraw500() {
    renderSignedIn('/players', <PlayersPage />);
    const dialog = await openBalance('ali');
    const amount = within(dialog).getByRole('spinbutton');
    await user.clear(amount);
    await user.type(amount, '500');
    await user.click(within(dialog).getByRole('button', { name: /Withdraw/ }));
    expect(
      await screen.findByText('Вы уверены, что хотите снять 500 ₸ с баланса игрока ali? Это действие нельзя отменить.'),
    ).toBeInTheDocument();
    return dialog;
  }

  it('"Отмена" in the withdraw confirmation sends nothing and keeps the balance dialog with its values', async () => {
    const dialog = await askToWithdraw500();
    await user.click(await lastButton('Отмена'));
    expect(service.updatePlayerBalance).not.toHaveBeenCalled();
    expect(within(dialog).getByRole('spinbutton')).toHaveValue('500');
  });

  it('"Снять" sends the withdrawal of 500 as -500', async () => {
    service.updatePlayerBalance.mockResolvedValue({} as players.BalanceUpdateResponse);
    await askToWithdraw500();
    await user.click(await lastButton('Снять'));
    expect(await screen.findByText('Balance updated successfully')).toBeInTheDocument();
    expect(service.updatePlayerBalance).toHaveBeenCalledWith(ALI.id, { amount: -500, note: '' }, TOKEN, TENANT);
  });

  it('after a deposit the details show the reloaded balance while the balance dialog keeps the selected row', async () => {
    service.updatePlayerBalance.mockResolvedValue({} as players.BalanceUpdateResponse);
    service.getPlayer.mockResolvedValueOnce({ ...ALI, last_session_at: '2026-12-01T10:00:00Z' });
    renderSignedIn('/players', <PlayersPage />);
    const dialog = await openBalance('ali');
    const amount = within(dialog).getByRole('spinbutton');
    await user.clear(amount);
    await user.type(amount, '500');
    await user.click(within(dialog).getByRole('button', { name: /Deposit/ }));
    expect(await screen.findByText('Balance updated successfully')).toBeInTheDocument();
    expect(service.updatePlayerBalance).toHaveBeenCalledWith(ALI.id, { amount: 500, note: '' }, TOKEN, TENANT);

    const details = await dialogWith(/Member since:/);
    await waitFor(() => expect(within(details).getByText('600')).toBeInTheDocument());
    expect(within(details).queryByText(/Last session:/)).not.toBeInTheDocument();
    expect(service.getPlayerTransactions).toHaveBeenCalledWith(ALI.id, { page_size: 50 }, TOKEN, TENANT);
    await waitFor(() => expect(service.listPlayers).toHaveBeenCalledTimes(2));

    await user.click(within(details).getByRole('button', { name: /Manage Balance/ }));
    expect(within(dialog).getByText('100 ₸')).toBeInTheDocument();
  });

  it('a refused change shows "Failed to update balance" and keeps the dialog with its values', async () => {
    service.updatePlayerBalance.mockRejectedValue(refusal({ detail: 'Insufficient balance' }));
    renderSignedIn('/players', <PlayersPage />);
    const dialog = await openBalance('zero');
    await user.type(within(dialog).getByPlaceholderText('Reason for adjustment...'), 'cash');
    await user.click(within(dialog).getByRole('button', { name: /Deposit/ }));
    expect(await screen.findByText('Failed to update balance')).toBeInTheDocument();
    expect(service.updatePlayerBalance).toHaveBeenCalledWith(PAGE[3]!.id, { amount: 0, note: 'cash' }, TOKEN, TENANT);
    expect(within(dialog).getByDisplayValue('cash')).toBeInTheDocument();
  });
});

describe('creating a player', () => {
  async function openCreate() {
    renderSignedIn('/players', <PlayersPage />);
    return openCreateDialog();
  }

  it('refuses short fields with their messages and sends nothing', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const dialog = await openCreate();
    await user.type(within(dialog).getByPlaceholderText('player123'), 'ab');
    await user.type(within(dialog).getByPlaceholderText('••••••'), '123');
    await user.click(within(dialog).getByRole('button', { name: /Создать/ }));
    expect(await within(dialog).findByText('Минимум 3 символа')).toBeInTheDocument();
    expect(await within(dialog).findByText('Минимум 4 символа')).toBeInTheDocument();
    expect(service.createPlayer).not.toHaveBeenCalled();
  });

  it.each([
    ["the server's detail", refusal({ detail: 'Username already exists' }), 'Username already exists'],
    ['the fallback text', new Error('network'), 'Ошибка при создании игрока'],
  ])('a failed creation shows %s and keeps the dialog', async (_label, failure, text) => {
    service.createPlayer.mockRejectedValue(failure);
    const dialog = await openCreate();
    await user.type(within(dialog).getByPlaceholderText('player123'), 'newbie');
    await user.type(within(dialog).getByPlaceholderText('••••••'), 'pass');
    await user.click(within(dialog).getByRole('button', { name: /Создать/ }));
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(service.createPlayer).toHaveBeenCalledWith(
      { username: 'newbie', password: 'pass', initial_balance: 0 },
      TOKEN,
      TENANT,
    );
    expect(within(dialog).getByDisplayValue('newbie')).toBeInTheDocument();
  });

  it('a creation sends emptied text as empty text, then closes and refetches the list', async () => {
    service.createPlayer.mockResolvedValue({} as players.CreatePlayerResponse);
    const dialog = await openCreate();
    await user.type(within(dialog).getByPlaceholderText('player123'), 'newbie');
    await user.type(within(dialog).getByPlaceholderText('••••••'), 'pass');
    const phone = within(dialog).getByLabelText('Телефон');
    await user.type(phone, '7');
    await user.clear(phone);
    await user.click(within(dialog).getByRole('button', { name: /Создать/ }));
    expect(await screen.findByText('Игрок успешно создан')).toBeInTheDocument();
    expect(service.createPlayer).toHaveBeenCalledWith(
      { username: 'newbie', password: 'pass', phone: '', initial_balance: 0 },
      TOKEN,
      TENANT,
    );
    await waitFor(() => expect(service.listPlayers).toHaveBeenCalledTimes(2));
  });
});

describe('dialog fields', () => {
  const closeCreate = async () => user.click(within(await openCreateDialog()).getByRole('button', { name: 'Отмена' }));
  const closeBalanceAndDetails = async () => {
    await user.click(within(await openBalance('ali')).getByRole('button', { name: 'Cancel' }));
    await user.click(
      within(await dialogWith(/Member since:/))
        .getAllByRole('button', { name: 'Close' })
        .at(-1)!,
    );
  };

  it.each([
    ['the balance dialog', closeCreate, () => openBalance('ali'), ['Amount', 'Note (optional)']],
    [
      'the create dialog',
      closeBalanceAndDetails,
      openCreateDialog,
      ['Логин', 'Пароль', 'ФИО (опционально)', 'Телефон', 'Email', 'Начальный баланс'],
    ],
  ])(
    'the labels of %s reach its own fields after the other dialog has been opened and closed',
    async (_label, openAndCloseOther, open, labels) => {
      renderSignedIn('/players', <PlayersPage />);
      await openAndCloseOther();
      await expectLabelsReachOwnFields(user, await open(), labels);
    },
  );
});
