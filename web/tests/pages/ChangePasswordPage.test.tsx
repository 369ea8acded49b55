import { act, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { AxiosError, AxiosHeaders, type AxiosResponse } from 'axios';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import ChangePasswordPage from '../../src/pages/auth/ChangePasswordPage';
import { api, TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { PASSWORD_CHANGE_DUE_KEY } from '../../src/shared/auth/passwordChangeDue';
import i18n from '../../src/shared/i18n';
import { staffToken } from '../tokens';
import { renderPage } from './renderPage';

const reply = (data: unknown) => ({ data, status: 200 }) as AxiosResponse;
const refusal = (status: number, data: unknown) =>
  new AxiosError('refused', undefined, undefined, undefined, {
    data,
    status,
    statusText: '',
    headers: {},
    config: { headers: new AxiosHeaders() },
  });

const forced = { pathname: '/change-password', state: { mustChangePassword: true } };

async function fill(current: string, next: string, confirm: string) {
  await userEvent.type(screen.getByPlaceholderText('Current password'), current);
  await userEvent.type(screen.getByPlaceholderText('New password (min 8 characters)'), next);
  await userEvent.type(screen.getByPlaceholderText('Confirm new password'), confirm);
  await userEvent.click(screen.getByRole('button', { name: 'Change Password' }));
}

describe('ChangePasswordPage', () => {
  let send: ReturnType<typeof vi.spyOn>;
  beforeEach(async () => {
    await act(() => i18n.changeLanguage('ru'));
    send = vi.spyOn(api, 'request');
  });
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ['forced', forced, 'You must change your password before continuing', true],
    ['normal', '/change-password', 'Enter your current and new password', false],
    [
      'normal',
      { pathname: '/change-password', state: { mustChangePassword: 'yes' } },
      'Enter your current and new password',
      false,
    ],
  ])('%s mode shows its subtitle, and the security notice only when forced', (_, entry, subtitle, notice) => {
    renderPage('/change-password', <ChangePasswordPage />, entry);
    expect(screen.getByRole('heading', { name: 'Change Password' })).toBeInTheDocument();
    expect(screen.getByText(subtitle)).toBeInTheDocument();
    expect(screen.queryByText('Security Notice') !== null).toBe(notice);
    expect(screen.queryByText('For security reasons, please change your default password.') !== null).toBe(notice);
  });

  it.each([
    ['a 7-character password', 'Short12', 'Short12', 'Password must be at least 8 characters'],
    ['a different confirmation', 'LongEnough1', 'LongEnough2', 'Passwords do not match'],
  ])('%s blocks the submit with its message', async (_, next, confirm, text) => {
    renderPage('/change-password', <ChangePasswordPage />, forced);
    await fill('ChangeMe2026', next, confirm);
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(send).not.toHaveBeenCalled();
  });

  it('sends the current and new password with the held token, then no longer owes the change and goes to "/"', async () => {
    const token = staffToken();
    localStorage.setItem(TOKEN_STORAGE_KEY, token);
    localStorage.setItem(PASSWORD_CHANGE_DUE_KEY, 'true');
    send.mockResolvedValue(reply({ success: true, message: 'ok' }));
    renderPage('/change-password', <ChangePasswordPage />, forced);
    await fill('ChangeMe2026', 'LongEnough2026', 'LongEnough2026');
    expect(await screen.findByText('Password changed successfully')).toBeInTheDocument();
    expect(send).toHaveBeenCalledWith({
      method: 'POST',
      url: '/auth/change-password',
      data: { current_password: 'ChangeMe2026', new_password: 'LongEnough2026' },
      headers: { Authorization: `Bearer ${token}` },
    });
    expect(await screen.findByTestId('destination')).toHaveTextContent('/ null');
    expect(localStorage.getItem(PASSWORD_CHANGE_DUE_KEY)).toBeNull();
  });

  it.each([
    [
      'a reply with success false and no message',
      'Failed to change password',
      () => send.mockResolvedValue(reply({ success: false })),
    ],
    [
      'a reply with success false and a message',
      'Too weak',
      () => send.mockResolvedValue(reply({ success: false, message: 'Too weak' })),
    ],
    [
      'a success status whose body is no record (a proxy page)',
      'Failed to change password',
      () => {
        vi.spyOn(console, 'error').mockImplementation(() => undefined);
        send.mockResolvedValue(reply('<html>Gateway</html>'));
      },
    ],
    [
      'a refusal with a detail',
      'Current password is incorrect',
      () => send.mockRejectedValue(refusal(400, { detail: 'Current password is incorrect' })),
    ],
    [
      'a refusal whose detail is not text',
      'Failed to change password',
      () => send.mockRejectedValue(refusal(422, { detail: [{ msg: 'bad' }] })),
    ],
    [
      'no reply at all',
      'Failed to change password',
      () => send.mockRejectedValue(new AxiosError('Network Error', AxiosError.ERR_NETWORK)),
    ],
  ])('%s shows "%s" and stays', async (_, text, arrange) => {
    arrange();
    renderPage('/change-password', <ChangePasswordPage />);
    await fill('ZunoAdmin2026', 'LongEnough2026', 'LongEnough2026');
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(screen.queryByTestId('destination')).toBeNull();
  });
});
