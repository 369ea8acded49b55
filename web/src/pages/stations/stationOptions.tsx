import {
  CloseCircleOutlined,
  LockOutlined,
  MessageOutlined,
  PoweroffOutlined,
  ReloadOutlined,
  ThunderboltOutlined,
  UnlockOutlined,
} from '@ant-design/icons';
import type { ReactNode } from 'react';
import type { StationCommandType } from '../../services/station.service';

export const statusOptions = [
  { label: 'All Stations', value: '' },
  { label: 'Online', value: 'online' },
  { label: 'Offline', value: 'offline' },
  { label: 'Pending Approval', value: 'pending' },
  { label: 'Maintenance', value: 'maintenance' },
  { label: 'Suspended', value: 'suspended' },
];

/** The statuses a station may be created with. */
export const initialStatusOptions = statusOptions.filter(({ value }) => value !== '' && value !== 'pending');

/** Wake-up is no command: it goes through the wake request and only reaches a station that is off. */
export type CommandKey = 'wake' | StationCommandType;

export interface CommandOption {
  key: CommandKey;
  label: string;
  icon: ReactNode;
  offlineOnly: boolean;
}

export const commandOptions: CommandOption[] = [
  { key: 'wake', label: 'Wake Up (WoL)', icon: <ThunderboltOutlined />, offlineOnly: true },
  { key: 'restart', label: 'Restart Station', icon: <ReloadOutlined />, offlineOnly: false },
  { key: 'shutdown', label: 'Shutdown', icon: <PoweroffOutlined />, offlineOnly: false },
  { key: 'lock_screen', label: 'Lock Screen', icon: <LockOutlined />, offlineOnly: false },
  { key: 'unlock_screen', label: 'Unlock Screen', icon: <UnlockOutlined />, offlineOnly: false },
  { key: 'show_message', label: 'Show Message', icon: <MessageOutlined />, offlineOnly: false },
  { key: 'force_logout', label: 'Force Logout', icon: <CloseCircleOutlined />, offlineOnly: false },
];

export const durationOptions = [
  { label: '5 seconds', value: 5 },
  { label: '10 seconds', value: 10 },
  { label: '30 seconds', value: 30 },
  { label: '1 minute', value: 60 },
];
