import { act, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import LoginPage from '../../src/pages/auth/LoginPage';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { PASSWORD_CHANGE_DUE_KEY } from '../../src/shared/auth/passwordChangeDue';
import { login } from '../../src/shared/auth/signIn';
import i18n from '../../src/shared/i18n';
import { staffToken } from '../tokens';
import { renderPage } from './renderPage';

vi.mock('../../src/shared/auth/signIn', () => ({ login: vi.fn() }));

async function submit(email = 'admin@zuno.club', password = 'ZunoAdmin2026') {
  await userEvent.type(screen.getByLabelText('Email'), email);
  await userEvent.type(screen.getByPlaceholderText('Пароль'), password);
  await userEvent.click(screen.getByRole('button', { name: 'Войти' }));
}

describe('LoginPage', () => {
  beforeEach(async () => {
    await act(() => i18n.changeLanguage('ru'));
    vi.mocked(login).mockReset();
  });
  afterEach(() => vi.useRealTimers());

  it('sends the typed credentials, stores the token and goes to "/"', async () => {
    const token = staffToken();
    vi.mocked(login).mockResolvedValue({ access_token: token, must_change_password: false });
    renderPage('/login', <LoginPage />);
    await submit();
    expect(login).toHaveBeenCalledWith({ email: 'admin@zuno.club', password: 'ZunoAdmin2026' });
    expect(await screen.findByText('Вход выполнен успешно')).toBeInTheDocument();
    expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBe(token);
    expect(await screen.findByTestId('destination')).toHaveTextContent('/ null');
  });

  it.each([
    [true, '/change-password {"mustChangePassword":true}', true],
    ['true', '/ null', false],
  ])(
    'must_change_password %j leads to %s; the change is remembered as due: %s',
    async (mustChange, destination, due) => {
      // Left over from an earlier sign-in: the reply alone decides.
      localStorage.setItem(PASSWORD_CHANGE_DUE_KEY, 'true');
      vi.mocked(login).mockResolvedValue({ access_token: staffToken(), must_change_password: mustChange as boolean });
      renderPage('/login', <LoginPage />);
      await submit();
      expect(await screen.findByTestId('destination')).toHaveTextContent(destination);
      expect(localStorage.getItem(PASSWORD_CHANGE_DUE_KEY) !== null).toBe(due);
    },
  );

  it.each([{}, { access_token: '' }])('a reply without a token (%j) shows its error and stays', async (reply) => {
    vi.mocked(login).mockResolvedValue(reply);
    renderPage('/login', <LoginPage />);
    await submit();
    expect(await screen.findByText('Сервер не вернул токен авторизации')).toBeInTheDocument();
    expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBeNull();
    expect(screen.queryByTestId('destination')).toBeNull();
    expect(screen.getByRole('button', { name: 'Войти' })).not.toHaveClass('ant-btn-loading');
  });

  it('a failed sign-in shows "Неверный email или пароль" and leaves the loading state', async () => {
    vi.mocked(login).mockRejectedValue(new Error('401'));
    renderPage('/login', <LoginPage />);
    await submit();
    expect(await screen.findByText('Неверный email или пароль')).toBeInTheDocument();
    await waitFor(() => expect(screen.getByRole('button', { name: 'Войти' })).not.toHaveClass('ant-btn-loading'));
  });

  it('a token that does not decode is still stored and greeted, and the page still moves on', async () => {
    vi.mocked(login).mockResolvedValue({ access_token: 'opaque-token' });
    renderPage('/login', <LoginPage />);
    await submit();
    expect(await screen.findByText('Вход выполнен успешно')).toBeInTheDocument();
    expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBe('opaque-token');
    expect(await screen.findByTestId('destination')).toHaveTextContent('/ null');
  });

  it('blocks an empty form and a malformed e-mail without sending anything', async () => {
    renderPage('/login', <LoginPage />);
    await userEvent.click(screen.getByRole('button', { name: 'Войти' }));
    expect(await screen.findByText('Введите email')).toBeInTheDocument();
    expect(await screen.findByText('Введите пароль')).toBeInTheDocument();
    await userEvent.type(screen.getByLabelText('Email'), 'admin.zuno.club');
    expect(await screen.findByText('Некорректный формат email')).toBeInTheDocument();
    expect(login).not.toHaveBeenCalled();
  });

  it('"EN" switches every text at once and stores the choice; only an exact code is highlighted', async () => {
    await act(() => i18n.changeLanguage('ru-RU'));
    renderPage('/login', <LoginPage />);
    const ru = screen.getByRole('button', { name: 'RU' });
    const en = screen.getByRole('button', { name: 'EN' });
    expect([ru.getAttribute('aria-pressed'), en.getAttribute('aria-pressed')]).toEqual(['false', 'false']);
    expect(screen.getByText('Панель управления клубом')).toBeInTheDocument();

    await userEvent.click(en);
    for (const text of ['Club Management', 'Email', 'Password']) {
      expect(screen.getAllByText(text).length).toBeGreaterThan(0);
    }
    expect(screen.getByRole('button', { name: 'Sign In' })).toBeInTheDocument();
    expect(en).toHaveAttribute('aria-pressed', 'true');
    expect(localStorage.getItem('i18nextLng')).toBe('en');
  });
});
