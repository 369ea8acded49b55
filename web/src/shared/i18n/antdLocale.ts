import type { Locale } from 'antd/es/locale';
import enUS from 'antd/locale/en_US';
import ruRU from 'antd/locale/ru_RU';

/** The component library speaks Russian only for exactly "ru"; "ru-RU" and every other code get English. */
export function antdLocaleFor(language: string): Locale {
  return language === 'ru' ? ruRU : enUS;
}
