import { describe, expect, it, vi } from 'vitest';
import { defaultSettings, getSettings, saveSettings, STORAGE_KEY } from '../../src/services/settings.service';

const stored = () => JSON.parse(localStorage.getItem(STORAGE_KEY)!);

describe('settings storage', () => {
  it('has the 28 defaults in their stored order', () => {
    expect(Object.keys(defaultSettings)).toHaveLength(28);
    expect(Object.keys(defaultSettings).slice(0, 5)).toEqual([
      'clubName',
      'timezone',
      'language',
      'currency',
      'workingHoursEnabled',
    ]);
    expect(Object.keys(defaultSettings).at(-1)).toBe('printerName');
  });

  it.each([
    ['nothing stored', null, defaultSettings],
    ['the empty text', '', defaultSettings],
    ['text that is not JSON', '{"clubName":', defaultSettings],
    ['a number', '42', defaultSettings],
    ['a boolean', 'true', defaultSettings],
    ['null', 'null', defaultSettings],
    ['a list', '["x"]', defaultSettings],
    ['one key', '{"clubName":"Neon Hall"}', { ...defaultSettings, clubName: 'Neon Hall' }],
    [
      'an emptied number and an unknown key',
      '{"idleTimeoutMinutes":null,"legacyKey":7}',
      { ...defaultSettings, idleTimeoutMinutes: null, legacyKey: 7 },
    ],
  ])('reading %s', async (_, text, expected) => {
    if (text !== null) localStorage.setItem(STORAGE_KEY, text);
    await expect(getSettings('token', 'tenant-1')).resolves.toEqual(expected);
    // Reading never rewrites what is stored.
    expect(localStorage.getItem(STORAGE_KEY)).toBe(text);
  });

  it('a save over empty storage writes the complete record in order', async () => {
    const saved = await saveSettings({ currency: 'USD' });
    expect(saved).toEqual({ ...defaultSettings, currency: 'USD' });
    expect(localStorage.getItem(STORAGE_KEY)).toBe(JSON.stringify({ ...defaultSettings, currency: 'USD' }));
  });

  it('a save keeps stored keys it was not given, unknown ones and nulls included, and replaces unreadable text', async () => {
    localStorage.setItem(STORAGE_KEY, 'not json');
    await saveSettings({ clubName: 'Neon Hall' });
    localStorage.setItem(STORAGE_KEY, JSON.stringify({ ...stored(), legacyKey: 'kept' }));
    await saveSettings({ lowBalanceThreshold: null });
    await saveSettings({ printerName: 'EPSON TM-T20II', workingHoursStart: undefined });
    expect(stored()).toEqual({
      ...defaultSettings,
      clubName: 'Neon Hall',
      legacyKey: 'kept',
      lowBalanceThreshold: null,
      printerName: 'EPSON TM-T20II',
      workingHoursStart: undefined,
    });
    expect(stored()).not.toHaveProperty('workingHoursStart');
    await expect(getSettings()).resolves.toMatchObject({ lowBalanceThreshold: null, workingHoursStart: '09:00' });
  });

  it('storage failures reject, and a refused write changes nothing', async () => {
    localStorage.setItem(STORAGE_KEY, '{"clubName":"Before"}');
    const full = new DOMException('quota', 'QuotaExceededError');
    const write = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw full;
    });
    await expect(saveSettings({ clubName: 'After' })).rejects.toBe(full);
    write.mockRestore();
    expect(localStorage.getItem(STORAGE_KEY)).toBe('{"clubName":"Before"}');

    const refused = new DOMException('denied', 'SecurityError');
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw refused;
    });
    await expect(getSettings()).rejects.toBe(refused);
    vi.restoreAllMocks();
  });
});
