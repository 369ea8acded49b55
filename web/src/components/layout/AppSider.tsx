import { Badge, Layout, Menu, type MenuProps } from 'antd';
import { memo, useCallback, useMemo, useState, type CSSProperties, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router-dom';
import { MAIN_MENU, SETTINGS_MENU, selectedMenuKey, type MenuRow } from './menuRows';
import { useStableHandler } from '../../shared/hooks/useStableHandler';
import { usePendingOrdersCount, usePendingStationsCount } from './usePendingCounts';

const EDGE = '1px solid rgba(0, 245, 255, 0.1)';

const panel: CSSProperties = {
  background: 'linear-gradient(180deg, #141420 0%, #0f0f1e 100%)',
  borderRight: EDGE,
};

const brandStrip: CSSProperties = {
  height: 64,
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'center',
  fontWeight: 'bold',
  color: '#00f5ff',
  textShadow: '0 0 10px rgba(0, 245, 255, 0.5)',
  borderBottom: EDGE,
  background: 'rgba(0, 245, 255, 0.03)',
};

const menuStyle: CSSProperties = { background: 'transparent', border: 'none' };

const BRAND = 'ZUNO';

function CountBadge({ count, color }: { count: number; color: string }) {
  if (count <= 0) return null;
  return <Badge size="small" count={count} style={{ marginLeft: 8, backgroundColor: color }} />;
}

interface SideMenusProps {
  selectedKey: string;
  collapsed: boolean;
  onOpen: (key: string) => void;
}

/**
 * The two menus, drawn again only when the page they mark, the frame's width or a badge changes:
 * every change of the address draws the frame, a filter in the address included.
 */
const SideMenus = memo(function SideMenus({ selectedKey, collapsed, onOpen }: SideMenusProps) {
  const { t } = useTranslation();
  const pendingStations = usePendingStationsCount();
  const pendingOrders = usePendingOrdersCount();

  const { mainItems, settingsItems } = useMemo(() => {
    const badges: Record<string, ReactNode> = {
      '/stations': <CountBadge count={pendingStations} color="#faad14" />,
      '/bar': <CountBadge count={pendingOrders} color="#ff4d4f" />,
    };
    const item = (row: MenuRow) => ({
      key: row.key,
      icon: row.icon,
      label: (
        <>
          {row.defaultLabel === undefined ? t(row.labelKey) : t(row.labelKey, row.defaultLabel)}
          {badges[row.key]}
        </>
      ),
    });
    const main: MenuProps['items'] = MAIN_MENU.map((group) => ({
      type: 'group',
      key: group.key,
      label: collapsed ? null : t(group.titleKey, group.defaultTitle),
      children: group.rows.map(item),
    }));
    return { mainItems: main, settingsItems: SETTINGS_MENU.map(item) };
  }, [t, collapsed, pendingStations, pendingOrders]);
  const selectedKeys = useMemo(() => [selectedKey], [selectedKey]);
  const open: MenuProps['onClick'] = useCallback(({ key }: { key: string }) => onOpen(key), [onOpen]);

  return (
    <>
      <Menu
        mode="inline"
        theme="dark"
        style={{ ...menuStyle, marginTop: 16 }}
        selectedKeys={selectedKeys}
        items={mainItems}
        onClick={open}
      />
      <Menu
        mode="inline"
        theme="dark"
        style={{ ...menuStyle, borderTop: EDGE }}
        selectedKeys={selectedKeys}
        items={settingsItems}
        onClick={open}
      />
    </>
  );
});

/** The side menu: three groups of pages, the settings entry below them, and two live badges. */
export function AppSider() {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  // The trigger and the window's width both set this; each new frame starts expanded.
  const [collapsed, setCollapsed] = useState(false);
  // The router hands out a new navigate with every address; the menus keep one handler.
  const open = useStableHandler((key: string) => navigate(key));

  return (
    <Layout.Sider
      theme="dark"
      width={240}
      collapsedWidth={64}
      collapsible
      collapsed={collapsed}
      onCollapse={setCollapsed}
      breakpoint="lg"
      style={panel}
    >
      <div style={brandStrip}>
        <span style={{ fontSize: collapsed ? 16 : 20, letterSpacing: collapsed ? 0 : 2, transition: 'font-size 0.2s' }}>
          {collapsed ? BRAND[0] : BRAND}
        </span>
      </div>
      <SideMenus selectedKey={selectedMenuKey(pathname)} collapsed={collapsed} onOpen={open} />
    </Layout.Sider>
  );
}
