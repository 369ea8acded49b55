import { ConfigProvider, Popconfirm } from 'antd';
import { useContext, type ReactElement } from 'react';
import { FirstClickPopup } from './FirstClickPopup';

interface ClickPopconfirmProps {
  title: string;
  okText: string;
  cancelText: string;
  onConfirm: () => void;
  /** The button that asks. */
  children: ReactElement;
}

/**
 * `<Popconfirm title okText cancelText onConfirm>` of the library around a button, for buttons
 * drawn by the hundred: mounted only once its button is first clicked.
 */
export function ClickPopconfirm({ children, ...confirm }: ClickPopconfirmProps) {
  const { getPrefixCls } = useContext(ConfigProvider.ConfigContext);
  return (
    <FirstClickPopup
      openClass={`${getPrefixCls('popover')}-open`}
      popup={({ open, onOpenChange, target }) => (
        <Popconfirm open={open} onOpenChange={onOpenChange} {...confirm}>
          {target}
        </Popconfirm>
      )}
    >
      {children}
    </FirstClickPopup>
  );
}
