import { CheckCircleOutlined, CloseCircleOutlined } from '@ant-design/icons';
import { Tag } from 'antd';
import type { ReactNode } from 'react';

export const runningIcon = <CheckCircleOutlined style={{ color: '#52c41a' }} />;
export const stoppedIcon = <CloseCircleOutlined style={{ color: '#ff4d4f' }} />;

const row = {
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'space-between',
  background: 'rgba(0,0,0,0.2)',
  borderRadius: 8,
  padding: '12px 16px',
  border: '1px solid rgba(255,255,255,0.05)',
} as const;

interface StatusRowProps {
  icon: ReactNode;
  label: string;
  tag: { text: string; color: 'success' | 'processing' | 'error' };
}

/** One line of the start-up card: a state icon and a name on the left, a state tag on the right. */
export function StatusRow({ icon, label, tag }: StatusRowProps) {
  return (
    <div style={row}>
      <span style={{ display: 'flex', alignItems: 'center', gap: 12, fontSize: 18 }}>
        {icon}
        <span style={{ color: '#e8e8f0', fontSize: 14 }}>{label}</span>
      </span>
      <Tag color={tag.color} style={{ marginInlineEnd: 0 }}>
        {tag.text}
      </Tag>
    </div>
  );
}
