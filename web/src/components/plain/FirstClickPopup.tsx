import { cloneElement, forwardRef, useImperativeHandle, useState, type MouseEvent, type ReactElement } from 'react';
import { useDescribedBy } from '../../shared/hooks/useDescribedBy';
import { classes } from './libraryLook';

interface TargetProps {
  button: HTMLElement;
  // Set by the library's popup on its child.
  'aria-describedby'?: string | null;
}

/**
 * The popup's child in place of the button it opens from: the popup aligns to the button, tells
 * clicks on it from clicks outside, gives it the focus back when closed by a key, and names itself
 * as what describes it, as it would had it wrapped the button.
 */
const ButtonTarget = forwardRef<{ nativeElement: HTMLElement; focus: () => void }, TargetProps>(function ButtonTarget(
  { button, 'aria-describedby': describedBy },
  ref,
) {
  useImperativeHandle(ref, () => ({ nativeElement: button, focus: () => button.focus() }), [button]);
  useDescribedBy(button, describedBy);
  return null;
});

interface TriggerProps {
  className?: string;
  onClick?: (event: MouseEvent<HTMLElement>) => void;
}

export interface PopupState {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The popup's child. */
  target: ReactElement;
}

interface FirstClickPopupProps {
  /** The button that opens the popup. */
  children: ReactElement<TriggerProps>;
  /** The classes the library's popup gives its button: always, and while it is open. */
  triggerClass?: string;
  openClass: string;
  /** The library's popup around the target, open and closing as the state says. */
  popup: (state: PopupState) => ReactElement;
}

/**
 * A click-opened popup of the library around a button, for buttons drawn by the hundred: the popup
 * is mounted only once its button is first clicked, and from then on opens, aligns and closes as it
 * would have around the button from the start.
 */
export function FirstClickPopup({ children, triggerClass, openClass, popup }: FirstClickPopupProps) {
  const [button, setButton] = useState<HTMLElement | null>(null);
  const [open, setOpen] = useState(false);
  const trigger = cloneElement(children, {
    className: classes(triggerClass, children.props.className, open && openClass),
    onClick: (event: MouseEvent<HTMLElement>) => {
      children.props.onClick?.(event);
      setButton(event.currentTarget);
      setOpen((shown) => !shown);
    },
  });
  return (
    <>
      {trigger}
      {button && popup({ open, onOpenChange: setOpen, target: <ButtonTarget button={button} /> })}
    </>
  );
}
