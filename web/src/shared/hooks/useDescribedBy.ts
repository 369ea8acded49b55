import { useEffect } from 'react';

/**
 * Names what describes an element that a popup of the library does not render itself (it sets the
 * name on its child, which stands in for the element), for as long as the popup says so.
 */
export function useDescribedBy(element: HTMLElement, describedBy: string | null | undefined) {
  useEffect(() => {
    if (!describedBy) return;
    element.setAttribute('aria-describedby', describedBy);
    return () => element.removeAttribute('aria-describedby');
  }, [element, describedBy]);
}
