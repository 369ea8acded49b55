import { ConfigProvider, Dropdown, type MenuProps } from 'antd';
import { useContext, type ReactElement } from 'react';
import { FirstClickPopup } from './FirstClickPopup';

interface ClickDropdownProps {
  menu: MenuProps;
  /** The button that opens the menu. */
  children: ReactElement;
}

/**
 * `<Dropdown trigger={['click']} menu>` of the library around a button, for buttons drawn by the
 * hundred: mounted only once its button is first clicked.
 */
export function ClickDropdown({ menu, children }: ClickDropdownProps) {
  const { getPrefixCls } = useContext(ConfigProvider.ConfigContext);
  const prefix = getPrefixCls('dropdown');
  return (
    <FirstClickPopup
      triggerClass={`${prefix}-trigger`}
      openClass={`${prefix}-open`}
      popup={({ open, onOpenChange, target }) => (
        <Dropdown open={open} onOpenChange={onOpenChange} trigger={['click']} menu={menu}>
          {target}
        </Dropdown>
      )}
    >
      {children}
    </FirstClickPopup>
  );
}
