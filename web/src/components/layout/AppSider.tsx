import { Badge, Layout, Menu, type MenuProps } from 'antd';
import { useState, type CSSProperties, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router-dom';
import { MAIN_MENU, SETTINGS_MENU, selectedMenuKey, type MenuRow } from './menuRows';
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

/** The side menu: three groups of pages, the settings entry below them, and two live badges. */
export function AppSider() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  // The trigger and the window's width both set this; each new frame starts expanded.
  const [collapsed, setCollapsed] = useState(false);
  const pendingStations = usePendingStationsCount();
  const pendingOrders = usePendingOrdersCount();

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
  const mainItems: MenuProps['items'] = MAIN_MENU.map((group) => ({
    type: 'group',
    key: group.key,
    label: collapsed ? null : t(group.titleKey, group.defaultTitle),
    children: group.rows.map(item),
  }));
  const selectedKeys = [selectedMenuKey(pathname)];
  const open: MenuProps['onClick'] = ({ key }) => navigate(key);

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
        items={SETTINGS_MENU.map(item)}
        onClick={open}
      />
    </Layout.Sider>
  );
}
