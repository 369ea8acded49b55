import {
  BellOutlined,
  ClockCircleOutlined,
  DesktopOutlined,
  DollarOutlined,
  GlobalOutlined,
  LockOutlined,
  MailOutlined,
  PrinterOutlined,
  SoundOutlined,
} from '@ant-design/icons';
import { Alert, Card, Form, Input, InputNumber, Select, Switch } from 'antd';
import type { ReactNode } from 'react';
import { FieldPair } from './TabSection';
import { TimeOfDayItem } from './TimeOfDayItem';

export interface SettingsTab {
  key: string;
  icon: ReactNode;
  label: string;
  heading: string;
  fields: ReactNode;
}

const switchItem = (name: string, label: string, extra?: string) => (
  <Form.Item name={name} label={label} valuePropName="checked" extra={extra}>
    <Switch />
  </Form.Item>
);

const numberItem = (name: string, label: string, limits: { min: number; max?: number }, tooltip?: string) => (
  <Form.Item name={name} label={label} tooltip={tooltip}>
    <InputNumber {...limits} style={{ width: '100%' }} />
  </Form.Item>
);

const options = <T,>(pairs: [T, string][]) => pairs.map(([value, label]) => ({ value, label }));

// A public bot that answers a user with their chat id.
const CHAT_ID_BOT = '@userinfobot';

const general = (
  <>
    <FieldPair>
      <Form.Item name="clubName" label="Название клуба" rules={[{ required: true, message: 'Введите название' }]}>
        <Input placeholder="ZUNO Club" />
      </Form.Item>
      <Form.Item name="timezone" label="Часовой пояс">
        <Select
          options={options([
            ['Asia/Almaty', 'Алматы (UTC+5)'],
            ['Asia/Astana', 'Астана (UTC+5)'],
            ['Europe/Moscow', 'Москва (UTC+3)'],
          ])}
        />
      </Form.Item>
    </FieldPair>
    <FieldPair>
      <Form.Item name="language" label="Язык интерфейса">
        <Select
          options={options([
            ['ru', 'Русский'],
            ['kk', 'Қазақша'],
            ['en', 'English'],
          ])}
        />
      </Form.Item>
      <Form.Item name="currency" label="Валюта">
        <Select
          options={options([
            ['KZT', 'Тенге (₸)'],
            ['RUB', 'Рубль (₽)'],
            ['USD', 'Доллар ($)'],
          ])}
        />
      </Form.Item>
    </FieldPair>
  </>
);

const schedule = (
  <>
    {switchItem('workingHoursEnabled', 'Включить ограничение рабочего времени')}
    <FieldPair>
      <TimeOfDayItem name="workingHoursStart" label="Время открытия" />
      <TimeOfDayItem name="workingHoursEnd" label="Время закрытия" />
    </FieldPair>
    {switchItem('autoShutdownAfterClose', 'Автоматическое выключение станций после закрытия')}
    <Alert type="info" showIcon message="После закрытия новые сессии не смогут быть начаты" />
  </>
);

const billing = (
  <>
    <FieldPair>
      <Form.Item
        name="roundingMinutes"
        label="Округление времени (мин)"
        tooltip="Время сессии округляется до указанного интервала"
      >
        <Select
          options={options([
            [1, '1 минута'],
            [5, '5 минут'],
            [10, '10 минут'],
            [15, '15 минут'],
            [30, '30 минут'],
          ])}
        />
      </Form.Item>
      {numberItem(
        'minimumSessionMinutes',
        'Минимальная сессия (мин)',
        { min: 1, max: 60 },
        'Минимальная стоимость сессии',
      )}
    </FieldPair>
    <FieldPair>
      {numberItem(
        'idleTimeoutMinutes',
        'Таймаут бездействия (мин)',
        { min: 5, max: 60 },
        'Авто-пауза при отсутствии активности',
      )}
      {switchItem('autoStopOnZeroBalance', 'Остановить при нулевом балансе')}
    </FieldPair>
  </>
);

const stations = (
  <>
    {switchItem('autoApproveStations', 'Автоматически одобрять новые станции', 'Не рекомендуется для безопасности')}
    <FieldPair>
      {numberItem(
        'heartbeatIntervalSeconds',
        'Интервал heartbeat (сек)',
        { min: 10, max: 120 },
        'Как часто станции отправляют статус',
      )}
      {numberItem(
        'offlineThresholdSeconds',
        'Порог офлайн (сек)',
        { min: 30, max: 300 },
        'После этого времени без heartbeat станция считается офлайн',
      )}
    </FieldPair>
    {switchItem('lockScreenOnSessionEnd', 'Блокировать экран после завершения сессии')}
  </>
);

const notifications = (
  <div style={{ display: 'flex', flexDirection: 'column', gap: 16 }}>
    <Card size="small" title="События для уведомлений">
      {switchItem('notifyOnNewStation', 'Новая станция зарегистрирована')}
      {switchItem('notifyOnOfflineStation', 'Станция ушла в офлайн')}
      {switchItem('notifyOnLowBalance', 'Низкий баланс игрока')}
      <Form.Item name="lowBalanceThreshold" label="Порог низкого баланса (₸)">
        <InputNumber min={0} style={{ width: 200 }} />
      </Form.Item>
    </Card>
    <Card size="small" title="Email уведомления">
      <Form.Item
        name="notifyEmail"
        label="Email для уведомлений"
        rules={[{ type: 'email', message: 'Некорректный email' }]}
      >
        <Input prefix={<MailOutlined />} placeholder="manager@zuno.club" />
      </Form.Item>
    </Card>
    <Card size="small" title="Telegram бот">
      {switchItem('telegramBotEnabled', 'Включить Telegram уведомления')}
      <Form.Item name="telegramChatId" label="Chat ID" extra={`Получите Chat ID у ${CHAT_ID_BOT}`}>
        <Input placeholder="123456789" />
      </Form.Item>
    </Card>
  </div>
);

const sounds = (
  <>
    {switchItem('soundOnSessionStart', 'Звук при начале сессии')}
    {switchItem('soundOnSessionEnd', 'Звук при завершении сессии')}
    {switchItem('soundOnNewReservation', 'Звук при новом бронировании')}
  </>
);

const printing = (
  <>
    {switchItem('printReceiptOnEnd', 'Печатать чек при завершении сессии')}
    <Form.Item name="printerName" label="Имя принтера">
      <Input placeholder="EPSON TM-T20II" />
    </Form.Item>
    <Alert type="info" showIcon message="Для работы печати необходимо настроить принтер в системе" />
  </>
);

const security = (
  <Alert
    type="warning"
    showIcon
    message="Настройки безопасности доступны только администраторам"
    description="Для изменения API ключей, паролей и других параметров безопасности обратитесь к системному администратору."
  />
);

/** The eight tabs that edit the settings (or, for security, say who may), in their order. */
export const fieldTabs: SettingsTab[] = [
  { key: 'general', icon: <GlobalOutlined />, label: 'Общие', heading: 'Общие настройки клуба', fields: general },
  {
    key: 'schedule',
    icon: <ClockCircleOutlined />,
    label: 'Рабочее время',
    heading: 'Расписание работы',
    fields: schedule,
  },
  { key: 'billing', icon: <DollarOutlined />, label: 'Тарификация', heading: 'Настройки тарификации', fields: billing },
  { key: 'stations', icon: <DesktopOutlined />, label: 'Станции', heading: 'Настройки станций', fields: stations },
  {
    key: 'notifications',
    icon: <BellOutlined />,
    label: 'Уведомления',
    heading: 'Настройки уведомлений',
    fields: notifications,
  },
  { key: 'sounds', icon: <SoundOutlined />, label: 'Звуки', heading: 'Звуковые уведомления', fields: sounds },
  { key: 'printing', icon: <PrinterOutlined />, label: 'Печать', heading: 'Настройки печати', fields: printing },
  {
    key: 'security',
    icon: <LockOutlined />,
    label: 'Безопасность',
    heading: 'Настройки безопасности',
    fields: security,
  },
];
