import dayjs, { type Dayjs } from 'dayjs';
import relativeTime from 'dayjs/plugin/relativeTime';

/**
 * The console's formatters of shown fields. Each takes whatever the server or the push channel
 * left in the field: a value that is missing, null, of another type, or a date-time that does not
 * parse shows the page's placeholder for an absent value, so one bad field costs its own cell and
 * never the row or the page.
 */

dayjs.extend(relativeTime);

/** What a field with no usable value shows where the page names nothing else. */
export const ABSENT = '—';

/** The number in the field, or null when it holds none (NaN and the infinities included). */
export const numberOf = (value: unknown): number | null =>
  typeof value === 'number' && Number.isFinite(value) ? value : null;

/** The text in the field, or null when it holds none. */
export const textOf = (value: unknown): string | null => (typeof value === 'string' ? value : null);

/**
 * The moment a date-time text names, or null when the field holds no text or it does not parse.
 * The platform's parser must accept it too: the date library rolls a day or hour out of range
 * over into the next instead of refusing it.
 */
export function momentOf(value: unknown): Dayjs | null {
  if (typeof value !== 'string' || Number.isNaN(Date.parse(value))) return null;
  const moment = dayjs(value);
  return moment.isValid() ? moment : null;
}

/** A number in the web view's default number format. */
export function formatNumber(value: unknown, absent = ABSENT): string {
  const number = numberOf(value);
  return number === null ? absent : number.toLocaleString();
}

/** An amount of money: the number in the web view's default format, a blank and "₸". */
export function formatMoney(value: unknown, absent = ABSENT): string {
  return numberOf(value) === null ? absent : `${formatNumber(value)} ₸`;
}

/** A date-time in the date library's pattern, in local time and the library's current locale. */
export function formatDate(value: unknown, pattern: string, absent = ABSENT): string {
  return momentOf(value)?.format(pattern) ?? absent;
}

/** A date-time as a time relative to now ("3 days ago") in the date library's current locale. */
export function formatRelative(value: unknown, absent = ABSENT): string {
  return momentOf(value)?.fromNow() ?? absent;
}

/** A text as it came. */
export function formatText(value: unknown, absent = ABSENT): string {
  return textOf(value) ?? absent;
}

/** The first 8 characters of an identifier, enough to tell rows apart at a glance. */
export function shortId(value: unknown, absent = ABSENT): string {
  return textOf(value)?.slice(0, 8) ?? absent;
}
