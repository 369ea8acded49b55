import { LockOutlined, PoweroffOutlined, ReloadOutlined, ThunderboltOutlined } from '@ant-design/icons';
import { Button, Divider, Space, Typography } from 'antd';
import type { BulkCommandType } from './useStationActions';

interface StationBulkBarProps {
  count: number;
  waking: boolean;
  commanding: boolean;
  onWake: () => void;
  onCommand: (commandType: BulkCommandType) => void;
  onClear: () => void;
}

/** Actions on the ticked rows; they run at once, without confirmation. */
export function StationBulkBar({ count, waking, commanding, onWake, onCommand, onClear }: StationBulkBarProps) {
  return (
    <div
      style={{
        marginBottom: 16,
        padding: '12px 16px',
        background: 'rgba(0, 245, 255, 0.05)',
        borderRadius: 8,
        border: '1px solid rgba(0, 245, 255, 0.2)',
      }}
    >
      <Space wrap>
        <Typography.Text strong>{`${count} selected`}</Typography.Text>
        <Divider type="vertical" />
        <Button icon={<ThunderboltOutlined />} loading={waking} onClick={onWake}>
          Wake All (WoL)
        </Button>
        <Button icon={<ReloadOutlined />} loading={commanding} onClick={() => onCommand('restart')}>
          Restart All
        </Button>
        <Button icon={<PoweroffOutlined />} loading={commanding} onClick={() => onCommand('shutdown')}>
          Shutdown All
        </Button>
        <Button icon={<LockOutlined />} loading={commanding} onClick={() => onCommand('lock_screen')}>
          Lock All
        </Button>
        <Button onClick={onClear}>Clear Selection</Button>
      </Space>
    </div>
  );
}
