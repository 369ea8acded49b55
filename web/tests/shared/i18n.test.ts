import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import en from '../../src/shared/i18n/locales/en/common.json';
import ru from '../../src/shared/i18n/locales/ru/common.json';

// The texts module configures itself on import, so each case loads it afresh.
async function startConsoleTexts() {
  vi.resetModules();
  const { default: i18n } = await import('../../src/shared/i18n');
  const { antdLocaleFor } = await import('../../src/shared/i18n/antdLocale');
  const { default: dayjs } = await import('dayjs');
  return {
    i18n,
    state: () => ({
      language: i18n.language,
      text: i18n.t('auth.loginButton'),
      antdPack: antdLocaleFor(i18n.language).locale,
      dateLocale: dayjs.locale(),
      stored: localStorage.getItem('i18nextLng'),
    }),
  };
}

function keysOf(catalogue: object, prefix = ''): string[] {
  return Object.entries(catalogue).flatMap(([key, value]) =>
    typeof value === 'object' ? keysOf(value, `${prefix}${key}.`) : [`${prefix}${key}`],
  );
}

describe('language at start', () => {
  let browserLanguages: string[];
  beforeEach(() => {
    browserLanguages = [];
    vi.spyOn(navigator, 'languages', 'get').mockImplementation(() => browserLanguages);
    vi.spyOn(navigator, 'language', 'get').mockImplementation(() => browserLanguages[0] ?? '');
  });
  afterEach(() => vi.restoreAllMocks());

  it.each([
    { stored: 'en', browser: ['ru-RU'], language: 'en', text: 'Sign In', antdPack: 'en', dateLocale: 'en' },
    { stored: 'ru', browser: ['en-US'], language: 'ru', text: 'Войти', antdPack: 'ru', dateLocale: 'ru' },
    { stored: null, browser: ['ru-RU', 'en'], language: 'ru-RU', text: 'Войти', antdPack: 'en', dateLocale: 'en' },
    { stored: null, browser: ['en-US'], language: 'en-US', text: 'Sign In', antdPack: 'en', dateLocale: 'en' },
    { stored: null, browser: ['de-DE'], language: 'de-DE', text: 'Войти', antdPack: 'en', dateLocale: 'en' },
    { stored: null, browser: ['ru-ru'], language: 'ru-RU', text: 'Войти', antdPack: 'en', dateLocale: 'en' },
    { stored: null, browser: [], language: 'ru', text: 'Войти', antdPack: 'ru', dateLocale: 'ru' },
  ])('stored $stored, browser $browser → $language', async ({ stored, browser, ...expected }) => {
    if (stored !== null) localStorage.setItem('i18nextLng', stored);
    browserLanguages = browser;
    const { state } = await startConsoleTexts();
    expect(state()).toEqual({ ...expected, stored: expected.language });
  });

  it('switching the language changes texts, component pack, date locale and the stored choice at once', async () => {
    browserLanguages = ['ru-RU'];
    const { i18n, state } = await startConsoleTexts();
    await i18n.changeLanguage('en');
    expect(state()).toEqual({ language: 'en', text: 'Sign In', antdPack: 'en', dateLocale: 'en', stored: 'en' });
    await i18n.changeLanguage('ru');
    expect(state()).toEqual({ language: 'ru', text: 'Войти', antdPack: 'ru', dateLocale: 'ru', stored: 'ru' });
  });

  it('a key no catalogue holds shows the default given at the call in every language', async () => {
    const { i18n } = await startConsoleTexts();
    for (const language of ['ru', 'en']) {
      await i18n.changeLanguage(language);
      expect(i18n.t('nav.analytics', 'Аналитика')).toBe('Аналитика');
      expect(i18n.t('auth.noTokenError', 'Server did not return authorization token')).toBe(
        language === 'ru' ? 'Сервер не вернул токен авторизации' : 'Server did not return authorization token',
      );
    }
  });
});

describe('catalogues', () => {
  it('hold the same 154 keys in the same 16 groups', () => {
    expect(keysOf(en)).toHaveLength(154);
    expect(keysOf(ru).sort()).toEqual(keysOf(en).sort());
    expect(Object.keys(ru)).toEqual(Object.keys(en));
    expect(Object.keys(en)).toEqual([
      'app',
      'auth',
      'nav',
      'dashboard',
      'stations',
      'players',
      'sessions',
      'pcGroups',
      'reservations',
      'memberships',
      'pendingStations',
      'cash',
      'forms',
      'common',
      'errors',
      'websocket',
    ]);
  });

  it('have a non-empty text for every key', () => {
    for (const catalogue of [en, ru]) {
      for (const key of keysOf(catalogue)) {
        const text = key.split('.').reduce<unknown>((node, part) => (node as Record<string, unknown>)[part], catalogue);
        expect(typeof text === 'string' && text.trim() !== '', key).toBe(true);
      }
    }
  });

  it.each([
    ['app.title', 'ZUNO Club Console', 'ZUNO — панель клуба'],
    ['app.loading', 'Loading...', 'Загрузка...'],
    ['app.logout', 'Sign out', 'Выйти'],
    ['auth.notAuthorized', 'You do not have access to this section.', 'У вас нет доступа к этому разделу.'],
    [
      'auth.contactAdmin',
      'Contact your administrator if you need access.',
      'Обратитесь к администратору для получения доступа.',
    ],
    ['auth.goHome', 'Go to dashboard', 'На главную'],
    ['auth.title', 'Club Management', 'Панель управления клубом'],
    ['auth.subtitle', 'ZUNO Club Manager', 'ZUNO Club Manager'],
    ['auth.emailPlaceholder', 'Email', 'Email'],
    ['auth.emailRequired', 'Please enter your email', 'Введите email'],
    ['auth.emailInvalid', 'Invalid email format', 'Некорректный формат email'],
    ['auth.passwordPlaceholder', 'Password', 'Пароль'],
    ['auth.passwordRequired', 'Please enter your password', 'Введите пароль'],
    ['auth.loginButton', 'Sign In', 'Войти'],
    ['auth.loginSuccess', 'Successfully signed in', 'Вход выполнен успешно'],
    ['auth.loginError', 'Invalid email or password', 'Неверный email или пароль'],
    ['auth.noTokenError', 'Server did not return authorization token', 'Сервер не вернул токен авторизации'],
    ['nav.dashboard', 'Dashboard', 'Дашборд'],
    ['nav.stations', 'Stations', 'Станции'],
    ['nav.pcGroups', 'PC Groups', 'Группы ПК'],
    ['nav.players', 'Players', 'Игроки'],
    ['nav.sessions', 'Sessions', 'Сессии'],
    ['nav.reservations', 'Reservations', 'Бронирования'],
    ['nav.memberships', 'Memberships', 'Подписки'],
    ['nav.tariffs', 'Tariffs', 'Тарифы'],
    ['nav.bar', 'Bar', 'Бар'],
    ['nav.games', 'Games', 'Игры'],
    ['nav.settings', 'Settings', 'Настройки'],
    ['nav.cash', 'Cash Desk', 'Касса'],
    ['errors.pageNotFound', 'Page not found', 'Страница не найдена'],
    ['errors.backToHome', 'Back to Home', 'На главную'],
    ['errors.sessionExpired', 'Session expired. Please sign in again.', 'Сессия истекла. Требуется вход.'],
    ['errors.serverError', 'Server error. Please try again later.', 'Серверная ошибка. Попробуйте позже.'],
    ['websocket.status.connected', 'Connected', 'Подключено'],
    ['websocket.status.disconnected', 'Disconnected', 'Отключено'],
  ])('%s reads "%s" / "%s"', async (key, english, russian) => {
    const { default: i18n } = await import('../../src/shared/i18n');
    expect(i18n.getFixedT('en')(key)).toBe(english);
    expect(i18n.getFixedT('ru')(key)).toBe(russian);
  });

  it('leave out the keys whose calls show their default text', async () => {
    const { default: i18n } = await import('../../src/shared/i18n');
    for (const key of [
      'nav.analytics',
      'nav.group.management',
      'auth.changePasswordTitle',
      'auth.passwordChangeError',
    ]) {
      expect(i18n.exists(key, { lng: 'en' }) || i18n.exists(key, { lng: 'ru' }), key).toBe(false);
    }
  });
});
