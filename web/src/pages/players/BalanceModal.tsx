import { MinusOutlined, PlusOutlined } from '@ant-design/icons';
import { Button, Form, Input, InputNumber, Modal, Space, type FormInstance } from 'antd';
import type { PlayerResponse } from '../../services/players.service';

export interface BalanceFormValues {
  amount: number;
  note?: string;
}

interface BalanceModalProps {
  form: FormInstance<BalanceFormValues>;
  /** The row as it was when the player was selected. */
  player: PlayerResponse | null;
  open: boolean;
  busy: boolean;
  onDeposit(): void;
  onWithdraw(): void;
  onClose(): void;
}

export function BalanceModal({ form, player, open, busy, onDeposit, onWithdraw, onClose }: BalanceModalProps) {
  return (
    <Modal title="Manage Balance" open={open} width={500} footer={null} onCancel={onClose} forceRender>
      <p>
        <strong>Player: </strong>
        {player?.username}
      </p>
      <p>
        <strong>Current Balance: </strong>
        <span style={{ fontSize: 18, color: '#1890ff' }}>{player?.balance} ₸</span>
      </p>
      <Form form={form} name="player-balance" layout="vertical">
        <Form.Item name="amount" label="Amount" rules={[{ required: true, message: 'Please enter amount' }]}>
          <InputNumber size="large" min={1} suffix="₸" style={{ width: '100%' }} />
        </Form.Item>
        <Form.Item name="note" label="Note (optional)">
          <Input.TextArea rows={2} placeholder="Reason for adjustment..." />
        </Form.Item>
        <div style={{ textAlign: 'right' }}>
          <Space>
            <Button onClick={onClose}>Cancel</Button>
            <Button danger icon={<MinusOutlined />} loading={busy} onClick={onWithdraw}>
              Withdraw
            </Button>
            <Button type="primary" icon={<PlusOutlined />} loading={busy} onClick={onDeposit}>
              Deposit
            </Button>
          </Space>
        </div>
      </Form>
    </Modal>
  );
}
