import { useLayoutEffect } from 'react';
import { useLocation } from 'react-router-dom';

/**
 * Scrolls the window to its top whenever another page opens: the frame stays while its pages change,
 * so a new page would otherwise open where the last one was left. A filter in the address is the
 * same page and keeps its place. A component of its own, so that only it is drawn again.
 */
export function PageStartsAtTop() {
  const { pathname } = useLocation();
  useLayoutEffect(() => {
    window.scrollTo(0, 0);
  }, [pathname]);
  return null;
}
