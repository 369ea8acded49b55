import { Tooltip } from 'antd';
import {
  forwardRef,
  useCallback,
  useEffect,
  useImperativeHandle,
  useLayoutEffect,
  useRef,
  useState,
  type MouseEvent as ReactMouseEvent,
  type ReactNode,
} from 'react';
import { useDescribedBy } from '../../shared/hooks/useDescribedBy';
import { useLatest } from '../../shared/hooks/useLatest';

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

  const latest = useLatest(props);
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
  }, [element, enteredBy, latest]);

  useDescribedBy(element, describedBy);
  return null;
});

interface ArmedProps {
  element: HTMLElement;
  enteredBy: MouseEvent;
  /** Undefined once the element has nothing to say. */
  title: ReactNode | undefined;
  onGone: (element: HTMLElement) => void;
}

/**
 * One element's tooltip from the pointer's arrival: dropped when the pointer leaves before it opened,
 * else once closed, and at once when its element has gone from the page or has nothing to say.
 */
function ArmedTooltip({ element, enteredBy, title, onGone }: ArmedProps) {
  const [shown, setShown] = useState(false);
  useLayoutEffect(() => {
    if (title === undefined || !element.isConnected) onGone(element);
  });
  useEffect(() => {
    if (shown) return;
    const leave = () => onGone(element);
    element.addEventListener('mouseleave', leave);
    return () => element.removeEventListener('mouseleave', leave);
  }, [element, shown, onGone]);
  return (
    <Tooltip
      title={title}
      onOpenChange={(open) => {
        if (open) setShown(true);
      }}
      afterOpenChange={(open) => {
        if (!open) onGone(element);
      }}
    >
      <TooltipTarget element={element} enteredBy={enteredBy} />
    </Tooltip>
  );
}

interface Armed {
  key: number;
  element: HTMLElement;
  enteredBy: MouseEvent;
}

interface HoverTooltipsProps {
  /** The element at or above the pointer's target that has a tooltip, with its title; null where none has. */
  describe: (target: Element) => { element: HTMLElement; title: ReactNode } | null;
  children: ReactNode;
}

/**
 * The component library's tooltip for elements drawn by the hundred: one listener for all of them,
 * and a tooltip mounted for an element only when the pointer enters it, so an element nobody points
 * at costs nothing. Each shows, aligns and hides as the library's own (its delays, its popup that
 * stays open under the pointer); its title follows `describe` as it is on each draw.
 */
export function HoverTooltips({ describe, children }: HoverTooltipsProps) {
  const [armed, setArmed] = useState<Armed[]>([]);
  const nextKey = useRef(0);

  const onMouseOver = (event: ReactMouseEvent) => {
    if (!(event.target instanceof Element)) return;
    const found = describe(event.target);
    if (!found || armed.some((entry) => entry.element === found.element)) return;
    const entry = { key: nextKey.current++, element: found.element, enteredBy: event.nativeEvent };
    setArmed((list) => [...list, entry]);
  };
  const onGone = useCallback(
    (element: HTMLElement) => setArmed((list) => list.filter((entry) => entry.element !== element)),
    [],
  );

  return (
    <div style={{ display: 'contents' }} onMouseOver={onMouseOver}>
      {children}
      {armed.map((entry) => (
        <ArmedTooltip
          key={entry.key}
          element={entry.element}
          enteredBy={entry.enteredBy}
          title={describe(entry.element)?.title}
          onGone={onGone}
        />
      ))}
    </div>
  );
}
