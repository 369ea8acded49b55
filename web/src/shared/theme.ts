import { theme as antdTheme, type ThemeConfig } from 'antd';

/** The side menu's collapse trigger, which the menu keeps clear of (the library's own height). */
export const SIDER_TRIGGER_HEIGHT = 48;

/** The console's dark "neon" look. */
export const neonTheme: ThemeConfig = {
  algorithm: antdTheme.darkAlgorithm,
  token: {
    colorPrimary: '#00f5ff',
    colorSuccess: '#52c41a',
    colorWarning: '#faad14',
    colorError: '#ff4d4f',
    colorInfo: '#00f5ff',
    colorBgBase: '#0a0a0f',
    colorBgContainer: '#141420',
    colorBgElevated: '#1a1a2e',
    colorBgLayout: '#0a0a0f',
    colorText: '#e8e8f0',
    colorTextSecondary: '#a0a0b8',
    colorTextTertiary: '#707088',
    colorTextQuaternary: '#505068',
    colorBorder: '#2a2a3e',
    colorBorderSecondary: '#1f1f2e',
    boxShadow: '0 0 10px rgba(0, 245, 255, 0.3)',
    borderRadius: 8,
    borderRadiusLG: 12,
    borderRadiusSM: 6,
    fontSize: 14,
    fontFamily: "'Inter', -apple-system, BlinkMacSystemFont, 'Segoe UI', sans-serif",
  },
  components: {
    Layout: {
      headerBg: '#141420',
      bodyBg: '#0a0a0f',
      siderBg: '#141420',
      triggerBg: '#1a1a2e',
      triggerHeight: SIDER_TRIGGER_HEIGHT,
    },
    Menu: {
      darkItemBg: '#141420',
      darkSubMenuItemBg: '#0f0f18',
      darkItemSelectedBg: 'linear-gradient(90deg, rgba(0,245,255,0.15) 0%, rgba(0,245,255,0.05) 100%)',
      darkItemHoverBg: 'rgba(0,245,255,0.1)',
    },
    Button: { primaryShadow: '0 0 15px rgba(0, 245, 255, 0.4)' },
    Card: { boxShadowTertiary: '0 4px 20px rgba(0, 0, 0, 0.5)' },
    Input: {
      activeBorderColor: '#00f5ff',
      hoverBorderColor: '#00d4e6',
      activeShadow: '0 0 8px rgba(0, 245, 255, 0.3)',
    },
    Table: { headerBg: '#1a1a2e', rowHoverBg: 'rgba(0,245,255,0.05)' },
  },
};
