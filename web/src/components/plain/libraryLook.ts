import { ConfigProvider, theme } from 'antd';
import { useContext, useMemo } from 'react';

export interface LibraryLook {
  /** The class prefix of one of the library's components under the current config, as in `ant-tag`. */
  prefixOf: (component: string) => string;
  /** The theme's hash class; empty when the theme is not hashed. */
  hashId: string;
}

/**
 * What the library's components take from the theme for their classes, worked out once for the
 * plain copies of them that a list draws by the hundred.
 */
export function useLibraryLook(): LibraryLook {
  const { getPrefixCls } = useContext(ConfigProvider.ConfigContext);
  const { hashId } = theme.useToken();
  return useMemo(() => ({ prefixOf: (component) => getPrefixCls(component), hashId }), [getPrefixCls, hashId]);
}

/** The class names that are set, in order, as one class attribute. */
export const classes = (...names: (string | false | undefined)[]) => names.filter(Boolean).join(' ');
