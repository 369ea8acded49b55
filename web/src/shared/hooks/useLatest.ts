import { useLayoutEffect, useRef } from 'react';

/**
 * A ref to the value of the latest draw: for handlers made once, so that what they are handed to
 * need not draw again for them, that still act on what is current.
 */
export function useLatest<T>(value: T) {
  const latest = useRef(value);
  useLayoutEffect(() => {
    latest.current = value;
  });
  return latest;
}
