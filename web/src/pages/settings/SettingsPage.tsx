import { InfoCircleOutlined, SaveOutlined, SettingOutlined } from '@ant-design/icons';
import { App, Button, Form, Spin, Tabs, Typography } from 'antd';
import { useEffect, useLayoutEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuth } from '../../hooks/useAuth';
import { defaultSettings, getSettings, saveSettings, type ClubSettings } from '../../services/settings.service';
import { isDesktopShell, shellPlatform } from '../../shared/bridge/core';
import { AboutTab } from './AboutTab';
import { fieldTabs } from './fieldTabs';
import { TabSection } from './TabSection';
import { UpdateDialog } from './UpdateDialog';
import { useShellUpdates } from './useShellUpdates';

// The page's texts are fixed Russian in every UI language.
const FORM_INVALID = 'Проверьте правильность заполнения полей';

export default function SettingsPage() {
  // Only so that the text catalogues are ready; the page uses no catalogue text.
  useTranslation();
  const { message } = App.useApp();
  const { token, tenantId } = useAuth();
  const [form] = Form.useForm<ClubSettings>();
  // The last read of the settings; none until the first read has finished.
  const [loaded, setLoaded] = useState<ClubSettings>();
  const [saving, setSaving] = useState(false);
  const [activeTab, setActiveTab] = useState('general');
  const { update, dialogOpen, closeDialog, checkForUpdates } = useShellUpdates();

  useEffect(() => {
    let current = true;
    getSettings(token, tenantId)
      .catch((error: unknown) => {
        console.error('Failed to load settings:', error);
        return defaultSettings;
      })
      .then((settings) => current && setLoaded(settings));
    return () => {
      current = false;
    };
  }, [token, tenantId]);

  // Once the form is shown, each read fills it, before the defaults could show.
  useLayoutEffect(() => {
    if (loaded !== undefined) form.setFieldsValue(loaded);
  }, [form, loaded]);

  const handleSave = async () => {
    let values: ClubSettings;
    try {
      values = await form.validateFields();
    } catch {
      void message.error(FORM_INVALID);
      return;
    }
    setSaving(true);
    try {
      await saveSettings(values, token, tenantId);
      void message.success('Настройки сохранены');
    } catch {
      void message.error(FORM_INVALID);
    } finally {
      setSaving(false);
    }
  };

  if (loaded === undefined) {
    return (
      <div style={{ height: '100vh', display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
        <Spin size="large" />
      </div>
    );
  }

  const tabs = [
    ...fieldTabs.map(({ key, icon, label, heading, fields }) => ({
      key,
      icon,
      label,
      // Every tab's fields stay registered, so that a save checks and sends them all.
      forceRender: true,
      children: <TabSection heading={heading}>{fields}</TabSection>,
    })),
    {
      key: 'about',
      icon: <InfoCircleOutlined />,
      label: 'О программе',
      children: (
        <AboutTab
          desktop={isDesktopShell}
          platform={shellPlatform}
          update={update}
          onCheck={() => void checkForUpdates()}
        />
      ),
    },
  ];

  return (
    <div style={{ padding: 16, background: '#0a0a0f', minHeight: '100vh' }}>
      <div style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'center', marginBottom: 16 }}>
        <Typography.Title level={4} style={{ margin: 0 }}>
          <SettingOutlined /> Настройки
        </Typography.Title>
        <Button type="primary" icon={<SaveOutlined />} loading={saving} onClick={() => void handleSave()}>
          Сохранить
        </Button>
      </div>
      <Form form={form} name="settings" layout="vertical" initialValues={defaultSettings}>
        <Tabs
          tabPosition="left"
          activeKey={activeTab}
          onChange={setActiveTab}
          items={tabs}
          style={{ background: '#141420', borderRadius: 8, minHeight: 600 }}
        />
      </Form>
      <UpdateDialog open={dialogOpen} update={update} onClose={closeDialog} />
    </div>
  );
}
