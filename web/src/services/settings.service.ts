// The club's console settings live in this web view's local storage, shared by everyone who signs
// in on the machine. Nothing else in the console reads them, and no request is made.
import { isRecord } from '../shared/listEntries';

export interface ClubSettings {
  clubName: string;
  timezone: string;
  language: string;
  currency: string;
  workingHoursEnabled: boolean;
  workingHoursStart: string | null;
  workingHoursEnd: string | null;
  autoShutdownAfterClose: boolean;
  roundingMinutes: number | null;
  minimumSessionMinutes: number | null;
  idleTimeoutMinutes: number | null;
  autoStopOnZeroBalance: boolean;
  autoApproveStations: boolean;
  heartbeatIntervalSeconds: number | null;
  offlineThresholdSeconds: number | null;
  lockScreenOnSessionEnd: boolean;
  notifyOnNewStation: boolean;
  notifyOnOfflineStation: boolean;
  notifyOnLowBalance: boolean;
  lowBalanceThreshold: number | null;
  notifyEmail: string;
  telegramBotEnabled: boolean;
  telegramChatId: string;
  soundOnSessionStart: boolean;
  soundOnSessionEnd: boolean;
  soundOnNewReservation: boolean;
  printReceiptOnEnd: boolean;
  printerName: string;
}

export const STORAGE_KEY = 'zuno_club_settings';

export const defaultSettings: ClubSettings = {
  clubName: 'ZUNO Club',
  timezone: 'Asia/Almaty',
  language: 'ru',
  currency: 'KZT',
  workingHoursEnabled: true,
  workingHoursStart: '09:00',
  workingHoursEnd: '23:00',
  autoShutdownAfterClose: false,
  roundingMinutes: 5,
  minimumSessionMinutes: 15,
  idleTimeoutMinutes: 10,
  autoStopOnZeroBalance: true,
  autoApproveStations: false,
  heartbeatIntervalSeconds: 30,
  offlineThresholdSeconds: 90,
  lockScreenOnSessionEnd: true,
  notifyOnNewStation: true,
  notifyOnOfflineStation: true,
  notifyOnLowBalance: true,
  lowBalanceThreshold: 500,
  notifyEmail: '',
  telegramBotEnabled: false,
  telegramChatId: '',
  soundOnSessionStart: true,
  soundOnSessionEnd: true,
  soundOnNewReservation: true,
  printReceiptOnEnd: false,
  printerName: '',
};

/** What the stored text holds, or nothing when it is missing or not readable JSON. */
function readStored(): unknown {
  const text = localStorage.getItem(STORAGE_KEY);
  if (text === null || text === '') return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

// Both operations take the token and tenant id like every request function, and ignore them: the
// settings belong to the machine, not to a user or a club account.

/**
 * The defaults with every stored key laid over them; keys unknown to the record are kept, so that
 * a later save writes them back. A stored value that is no object reads as the defaults.
 */
export const getSettings: (token?: string, tenantId?: string) => Promise<ClubSettings> = async () => {
  const stored = readStored();
  const overrides = isRecord(stored) ? stored : {};
  return { ...defaultSettings, ...overrides };
};

/** Lays the given keys over the current settings and stores the whole record; resolves to it. */
export const saveSettings: (
  settings: Partial<ClubSettings>,
  token?: string,
  tenantId?: string,
) => Promise<ClubSettings> = async (settings) => {
  const merged = { ...(await getSettings()), ...settings };
  localStorage.setItem(STORAGE_KEY, JSON.stringify(merged));
  return merged;
};
