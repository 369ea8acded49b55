import { ConfigProvider, Dropdown, type MenuProps } from 'antd';
import {
  cloneElement,
  forwardRef,
  useContext,
  useImperativeHandle,
  useState,
  type MouseEvent,
  type ReactElement,
} from 'react';
import { classes } from './libraryLook';

/**
 * The drop-down's child in place of the button it opens from: the drop-down aligns to the button,
 * tells clicks on it from clicks outside, and gives it the focus back when closed by a key.
 */
const ButtonTarget = forwardRef<{ nativeElement: HTMLElement; focus: () => void }, { button: HTMLElement }>(
  function ButtonTarget({ button }, ref) {
    useImperativeHandle(ref, () => ({ nativeElement: button, focus: () => button.focus() }), [button]);
    return null;
  },
);

interface TriggerProps {
  className?: string;
  onClick?: (event: MouseEvent<HTMLElement>) => void;
}

interface ClickDropdownProps {
  menu: MenuProps;
  /** The button that opens the menu. */
  children: ReactElement<TriggerProps>;
}

/**
 * `<Dropdown trigger={['click']} menu>` of the library around a button, for buttons drawn by the
 * hundred: the library's drop-down is mounted only once its button is first clicked, and from then
 * on opens, aligns and closes as it would have around the button from the start.
 */
export function ClickDropdown({ menu, children }: ClickDropdownProps) {
  const { getPrefixCls } = useContext(ConfigProvider.ConfigContext);
  const prefix = getPrefixCls('dropdown');
  const [button, setButton] = useState<HTMLElement | null>(null);
  const [open, setOpen] = useState(false);
  const trigger = cloneElement(children, {
    className: classes(`${prefix}-trigger`, children.props.className, open && `${prefix}-open`),
    onClick: (event: MouseEvent<HTMLElement>) => {
      children.props.onClick?.(event);
      setButton(event.currentTarget);
      setOpen((shown) => !shown);
    },
  });
  return (
    <>
      {trigger}
      {button && (
        <Dropdown open={open} onOpenChange={setOpen} trigger={['click']} menu={menu}>
          <ButtonTarget button={button} />
        </Dropdown>
      )}
    </>
  );
}
