import {
  AppstoreOutlined,
  BankOutlined,
  CalendarOutlined,
  ClockCircleOutlined,
  CoffeeOutlined,
  CrownOutlined,
  DesktopOutlined,
  DollarOutlined,
  GroupOutlined,
  LineChartOutlined,
  PlayCircleOutlined,
  SettingOutlined,
  TeamOutlined,
} from '@ant-design/icons';
import type { ReactNode } from 'react';

/** One side-menu item: its key is the route it opens. */
export interface MenuRow {
  key: string;
  icon: ReactNode;
  labelKey: string;
  /** Shown where the catalogue has no text for the key. */
  defaultLabel?: string;
}

export interface MenuGroup {
  key: string;
  titleKey: string;
  defaultTitle: string;
  rows: MenuRow[];
}

// The group titles and the analytics label have no catalogue entry, so they read the same in every language.
export const MAIN_MENU: MenuGroup[] = [
  {
    key: 'management',
    titleKey: 'nav.group.management',
    defaultTitle: 'УПРАВЛЕНИЕ',
    rows: [
      { key: '/', icon: <AppstoreOutlined />, labelKey: 'nav.dashboard' },
      { key: '/stations', icon: <DesktopOutlined />, labelKey: 'nav.stations' },
      { key: '/sessions', icon: <ClockCircleOutlined />, labelKey: 'nav.sessions' },
      { key: '/players', icon: <TeamOutlined />, labelKey: 'nav.players' },
      { key: '/bar', icon: <CoffeeOutlined />, labelKey: 'nav.bar', defaultLabel: 'Бар' },
      { key: '/reservations', icon: <CalendarOutlined />, labelKey: 'nav.reservations' },
    ],
  },
  {
    key: 'settings-group',
    titleKey: 'nav.group.settings',
    defaultTitle: 'НАСТРОЙКИ',
    rows: [
      { key: '/tariffs', icon: <DollarOutlined />, labelKey: 'nav.tariffs' },
      { key: '/pc-groups', icon: <GroupOutlined />, labelKey: 'nav.pcGroups' },
      { key: '/games', icon: <PlayCircleOutlined />, labelKey: 'nav.games', defaultLabel: 'Игры' },
      { key: '/memberships', icon: <CrownOutlined />, labelKey: 'nav.memberships' },
    ],
  },
  {
    key: 'reports',
    titleKey: 'nav.group.reports',
    defaultTitle: 'ОТЧЁТЫ',
    rows: [
      { key: '/analytics', icon: <LineChartOutlined />, labelKey: 'nav.analytics', defaultLabel: 'Аналитика' },
      { key: '/cash', icon: <BankOutlined />, labelKey: 'nav.cash' },
    ],
  },
];

export const SETTINGS_MENU: MenuRow[] = [
  { key: '/settings', icon: <SettingOutlined />, labelKey: 'nav.settings', defaultLabel: 'Настройки' },
];

/** The item a path selects: "/" itself, else "/" and the path's first segment. */
export function selectedMenuKey(pathname: string): string {
  return pathname === '/' ? '/' : `/${pathname.split('/')[1]}`;
}
