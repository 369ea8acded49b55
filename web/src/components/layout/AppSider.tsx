import { Badge, ConfigProvider, Layout, Menu, type MenuProps, type ThemeConfig } from 'antd';
import { memo, useCallback, useMemo, useState, type CSSProperties, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router-dom';
import { MAIN_MENU, SETTINGS_MENU, selectedMenuKey, type MenuRow } from './menuRows';
import { useStableHandler } from '../../shared/hooks/useStableHandler';
import { SIDER_TRIGGER_HEIGHT } from '../../shared/theme';
import { usePendingOrdersCount, usePendingStationsCount } from './usePendingCounts';

const EDGE = '1px solid rgba(0, 245, 255, 0.1)';

const panel: CSSProperties = {
  background: 'linear-gradient(180deg, #141420 0%, #0f0f1e 100%)',
  borderRight: EDGE,
};

const WIDTH = 240;
const COLLAPSED_WIDTH = 64;
const BRAND_HEIGHT = 64;

// The panel's contents keep to the window while a long page scrolls past: the brand strip at the
// top, and below it the menus, scrolling by themselves above the collapse trigger at the window's
// foot. Fixed to the window rather than sized by its height, which the web view does not update on an
// element already drawn when the window is resized. As wide as the panel, following it as it folds.
const pinned: CSSProperties = { position: 'fixed', transition: 'width 0.2s' };

const brandStrip: CSSProperties = {
  ...pinned,
  top: 0,
  height: BRAND_HEIGHT,
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'center',
  fontWeight: 'bold',
  color: '#00f5ff',
  textShadow: '0 0 10px rgba(0, 245, 255, 0.5)',
  borderBottom: EDGE,
  background: 'rgba(0, 245, 255, 0.03)',
};

const menusPane: CSSProperties = {
  ...pinned,
  top: BRAND_HEIGHT,
  bottom: SIDER_TRIGGER_HEIGHT,
  overflowX: 'hidden',
  overflowY: 'auto',
};

const menuStyle: CSSProperties = { background: 'transparent', border: 'none' };

// Rows a little lower than the library's (36 px with 2 px between, not 40 with 4), so that the
// thirteen items, the three group titles and the settings item fit above the trigger in a window
// 800 px high; a lower window scrolls the menus.
const menuRowsTheme: ThemeConfig = { components: { Menu: { itemHeight: 36, itemMarginBlock: 2 } } };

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
    <ConfigProvider theme={menuRowsTheme}>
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
    </ConfigProvider>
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
  const width = collapsed ? COLLAPSED_WIDTH : WIDTH;

  return (
    <Layout.Sider
      theme="dark"
      width={WIDTH}
      collapsedWidth={COLLAPSED_WIDTH}
      collapsible
      collapsed={collapsed}
      onCollapse={setCollapsed}
      breakpoint="lg"
      style={panel}
    >
      <div style={{ ...brandStrip, width }}>
        <span style={{ fontSize: collapsed ? 16 : 20, letterSpacing: collapsed ? 0 : 2, transition: 'font-size 0.2s' }}>
          {collapsed ? BRAND[0] : BRAND}
        </span>
      </div>
      <div style={{ ...menusPane, width }}>
        <SideMenus selectedKey={selectedMenuKey(pathname)} collapsed={collapsed} onOpen={open} />
      </div>
    </Layout.Sider>
  );
}
