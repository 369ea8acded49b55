import { message } from 'antd';
import { AxiosError, type AxiosAdapter, type InternalAxiosRequestConfig } from 'axios';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { api, TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { readCsrfToken } from '../../src/shared/csrf';
import i18n from '../../src/shared/i18n';
import { currentPath, loadPageAt } from '../../src/shared/pageLocation';

vi.mock('../../src/shared/pageLocation', () => ({
  currentPath: vi.fn(() => '/'),
  loadPageAt: vi.fn(),
  reloadPage: vi.fn(),
}));

let sent: InternalAxiosRequestConfig[] = [];
let answer: (config: InternalAxiosRequestConfig) => ReturnType<AxiosAdapter>;

const replyWith = (status: number) => (config: InternalAxiosRequestConfig) =>
  status < 400
    ? Promise.resolve({ data: {}, status, statusText: '', headers: {}, config })
    : Promise.reject(
        new AxiosError(
          'refused',
          undefined,
          config,
          {},
          { data: { detail: 'no' }, status, statusText: '', headers: {}, config },
        ),
      );

const noReply = (config: InternalAxiosRequestConfig) =>
  Promise.reject(new AxiosError('Network Error', AxiosError.ERR_NETWORK, config, {}));

function setCookies(cookies: string[]) {
  for (const cookie of cookies) document.cookie = cookie;
}

function clearCookies() {
  for (const entry of document.cookie.split('; ').filter(Boolean)) {
    document.cookie = `${entry.split('=')[0]}=; expires=Thu, 01 Jan 1970 00:00:00 GMT`;
  }
}

beforeEach(() => {
  sent = [];
  answer = replyWith(200);
  api.defaults.adapter = (config) => {
    sent.push(config);
    return answer(config);
  };
  vi.mocked(currentPath).mockReturnValue('/stations');
  vi.spyOn(message, 'error').mockReturnValue(undefined as never);
  void i18n.changeLanguage('ru');
});

afterEach(() => {
  clearCookies();
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.mocked(loadPageAt).mockClear();
});

describe('request step', () => {
  it.each([
    ['', ''],
    ['other=1', ''],
    ['csrf_token=', ''],
    ['csrf_token=abc', 'abc'],
    ['other=1; csrf_token=abc; csrf_token=def', 'abc'],
    ['xcsrf_token=evil; csrf_token=abc', 'abc'],
    ['csrf_token=a=b', 'a=b'],
  ])('reads the CSRF value of %j as %j', (cookies, value) => {
    expect(readCsrfToken(cookies)).toBe(value);
  });

  it.each([
    ['get', false],
    ['head', false],
    ['options', false],
    ['post', true],
    ['put', true],
    ['patch', true],
    ['delete', true],
    ['DELETE', true],
  ])('%s carries X-CSRF-Token: %s', async (method, carries) => {
    setCookies(['theme=dark', 'csrf_token=abc123']);
    await api.request({ url: '/orders', method });
    expect(sent[0].headers.get('X-CSRF-Token')).toBe(carries ? 'abc123' : undefined);
  });

  it('sends no X-CSRF-Token for an empty cookie value or without the cookie', async () => {
    setCookies(['csrf_token=']);
    await api.post('/orders', {});
    clearCookies();
    setCookies(['theme=dark']);
    await api.delete('/orders/1');
    expect(sent.map((config) => config.headers.get('X-CSRF-Token'))).toEqual([undefined, undefined]);
  });

  it("puts the stored token in place of the caller's Authorization, and keeps the caller's without one", async () => {
    await api.get('/stations', { headers: { Authorization: 'Bearer from-caller' } });
    localStorage.setItem(TOKEN_STORAGE_KEY, 'stored-token');
    await api.get('/stations', { headers: { Authorization: 'Bearer from-caller' } });
    expect(sent.map((config) => config.headers.get('Authorization'))).toEqual([
      'Bearer from-caller',
      'Bearer stored-token',
    ]);
  });

  it('sends the base address, the path and credentials', async () => {
    await api.get('/orders', { params: { today_only: true } });
    expect(api.getUri(sent[0])).toBe('http://127.0.0.1:8001/api/v1/orders?today_only=true');
    expect(sent[0].withCredentials).toBe(true);
  });
});

describe('response step', () => {
  const expectRejection = (promise: Promise<unknown>, status: number) =>
    expect(promise).rejects.toMatchObject({ response: { status } });

  it.each([
    ['/login', false],
    ['/login/again', false],
    ['/startup', false],
    ['/change-password', true],
    ['/stations', true],
  ])('a 401 at %s ends the session: %s', async (path, handled) => {
    vi.useFakeTimers();
    vi.mocked(currentPath).mockReturnValue(path);
    localStorage.setItem(TOKEN_STORAGE_KEY, 'stored-token');
    const unauthorized = vi.fn();
    window.addEventListener('zuno:auth:unauthorized', unauthorized);
    answer = replyWith(401);

    await expectRejection(api.get('/stations'), 401);
    vi.advanceTimersByTime(999);
    expect(loadPageAt).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    window.removeEventListener('zuno:auth:unauthorized', unauthorized);

    expect(message.error).toHaveBeenCalledTimes(handled ? 1 : 0);
    if (handled) expect(message.error).toHaveBeenCalledWith('Сессия истекла. Требуется вход.');
    expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBe(handled ? null : 'stored-token');
    expect(unauthorized).toHaveBeenCalledTimes(handled ? 1 : 0);
    expect(vi.mocked(loadPageAt).mock.calls).toEqual(handled ? [['/login']] : []);
  });

  it('three 401 replies at once give one toast, one token removal and one reload; a later one starts anew', async () => {
    vi.useFakeTimers();
    localStorage.setItem(TOKEN_STORAGE_KEY, 'stored-token');
    const removeItem = vi.spyOn(Storage.prototype, 'removeItem');
    answer = replyWith(401);

    const results = await Promise.allSettled([api.get('/a'), api.get('/b'), api.delete('/c')]);
    expect(results.map((result) => result.status)).toEqual(['rejected', 'rejected', 'rejected']);
    vi.advanceTimersByTime(1000);
    expect(message.error).toHaveBeenCalledTimes(1);
    expect(removeItem).toHaveBeenCalledTimes(1);
    expect(loadPageAt).toHaveBeenCalledTimes(1);

    await expectRejection(api.get('/d'), 401);
    vi.advanceTimersByTime(1000);
    expect(message.error).toHaveBeenCalledTimes(2);
    expect(loadPageAt).toHaveBeenCalledTimes(2);
  });

  it('the session-expired text follows the UI language', async () => {
    vi.useFakeTimers();
    await i18n.changeLanguage('en');
    answer = replyWith(401);
    await expectRejection(api.get('/a'), 401);
    vi.advanceTimersByTime(1000);
    expect(message.error).toHaveBeenCalledWith('Session expired. Please sign in again.');
  });

  it.each([500, 503])('a %i shows the server-error toast once and still rejects', async (status) => {
    answer = replyWith(status);
    await expectRejection(api.get('/stations'), status);
    expect(vi.mocked(message.error).mock.calls).toEqual([['Серверная ошибка. Попробуйте позже.']]);
    expect(loadPageAt).not.toHaveBeenCalled();
  });

  it.each([400, 403, 404, 409, 422])('a %i only rejects', async (status) => {
    localStorage.setItem(TOKEN_STORAGE_KEY, 'stored-token');
    answer = replyWith(status);
    await expectRejection(api.post('/stations', {}), status);
    expect(message.error).not.toHaveBeenCalled();
    expect(localStorage.getItem(TOKEN_STORAGE_KEY)).toBe('stored-token');
  });

  it('a request without a reply only rejects', async () => {
    answer = noReply;
    await expect(api.get('/stations')).rejects.toMatchObject({ code: AxiosError.ERR_NETWORK });
    expect(message.error).not.toHaveBeenCalled();
  });
});
