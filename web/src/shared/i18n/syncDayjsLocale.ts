import dayjs from 'dayjs';
import 'dayjs/locale/en';
import 'dayjs/locale/ru';

/** Dates follow the UI language: Russian only for exactly "ru", English for every other code. */
export function syncDayjsLocale(language: string): void {
  dayjs.locale(language === 'ru' ? 'ru' : 'en');
}
