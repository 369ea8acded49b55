import { Tooltip } from 'antd';
import {
  cloneElement,
  forwardRef,
  useEffect,
  useImperativeHandle,
  useLayoutEffect,
  useRef,
  useState,
  type MouseEvent as ReactMouseEvent,
  type ReactElement,
  type ReactNode,
} from 'react';

type Hover = (event: MouseEvent) => void;

interface TargetProps {
  element: HTMLElement;
  enteredBy: MouseEvent;
  // Set by the tooltip on its child.
  onMouseEnter?: Hover;
  onMouseLeave?: Hover;
  'aria-describedby'?: string | null;
}

/**
 * The tooltip's child in place of the element it describes: the tooltip aligns to that element
 * and hears the pointer enter and leave it, as it would had it wrapped it.
 */
const TooltipTarget = forwardRef<{ nativeElement: HTMLElement }, TargetProps>(function TooltipTarget(props, ref) {
  const { element, enteredBy, 'aria-describedby': describedBy } = props;
  useImperativeHandle(ref, () => ({ nativeElement: element }), [element]);

  const latest = useRef(props);
  useLayoutEffect(() => {
    latest.current = props;
  });
  useEffect(() => {
    const enter = (event: MouseEvent) => latest.current.onMouseEnter?.(event);
    const leave = (event: MouseEvent) => latest.current.onMouseLeave?.(event);
    element.addEventListener('mouseenter', enter);
    element.addEventListener('mouseleave', leave);
    // The pointer whose entering mounted the tooltip is still inside: the tooltip hears it now.
    enter(enteredBy);
    return () => {
      element.removeEventListener('mouseenter', enter);
      element.removeEventListener('mouseleave', leave);
    };
  }, [element, enteredBy]);

  useEffect(() => {
    if (!describedBy) return;
    element.setAttribute('aria-describedby', describedBy);
    return () => element.removeAttribute('aria-describedby');
  }, [element, describedBy]);
  return null;
});

interface LazyTooltipProps {
  title: ReactNode;
  /** One element that takes mouse handlers; its own mouse-enter and mouse-leave handlers are kept. */
  children: ReactElement<{
    onMouseEnter?: (event: ReactMouseEvent<HTMLElement>) => void;
    onMouseLeave?: (event: ReactMouseEvent<HTMLElement>) => void;
  }>;
}

/**
 * The component library's tooltip for elements drawn by the hundred: it is mounted when the pointer
 * enters its element and dropped once it has closed, so an element nobody points at costs nothing.
 * It shows, aligns and hides as the library's own (its delays, its popup that stays open under the pointer).
 */
export function LazyTooltip({ title, children }: LazyTooltipProps) {
  const [armed, setArmed] = useState<{ element: HTMLElement; enteredBy: MouseEvent } | null>(null);
  const [shown, setShown] = useState(false);
  const { onMouseEnter, onMouseLeave } = children.props;

  const child = cloneElement(children, {
    onMouseEnter: (event: ReactMouseEvent<HTMLElement>) => {
      onMouseEnter?.(event);
      if (!armed) setArmed({ element: event.currentTarget, enteredBy: event.nativeEvent });
    },
    onMouseLeave: (event: ReactMouseEvent<HTMLElement>) => {
      onMouseLeave?.(event);
      // A tooltip that never opened is dropped at once; an open one closes on its own, then goes.
      if (!shown) setArmed(null);
    },
  });
  // One shape whether armed or not, so that the element itself is never drawn anew.
  return (
    <>
      {child}
      {armed && (
        <Tooltip
          title={title}
          onOpenChange={(open) => {
            if (open) setShown(true);
          }}
          afterOpenChange={(open) => {
            if (open) return;
            setShown(false);
            setArmed(null);
          }}
        >
          <TooltipTarget element={armed.element} enteredBy={armed.enteredBy} />
        </Tooltip>
      )}
    </>
  );
}
