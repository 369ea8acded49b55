import { ClockCircleOutlined, DollarOutlined, HistoryOutlined, PlusOutlined, UserOutlined } from '@ant-design/icons';
import {
  Button,
  Card,
  Col,
  Empty,
  Modal,
  Row,
  Space,
  Statistic,
  Table,
  Tabs,
  Tag,
  Typography,
  type TableColumnsType,
} from 'antd';
import type {
  PlayerDetailResponse,
  PlayerResponse,
  TransactionListResponse,
  TransactionResponse,
} from '../../services/players.service';
import { formatDate, formatRelative } from '../../shared/format';
import { PlayerAvatar } from './PlayerAvatar';
import {
  balanceColor,
  formatPlaytime,
  getTransactionTypeColor,
  getTransactionTypeLabel,
  NEGATIVE_COLOR,
  POSITIVE_COLOR,
} from './playerFormat';

export type DetailsTab = 'info' | 'transactions';

interface PlayerDetailsModalProps {
  /** The row as the list gave it when the player was selected. */
  player: PlayerResponse | null;
  open: boolean;
  detail: PlayerDetailResponse | undefined;
  transactions: TransactionListResponse | undefined;
  transactionsLoading: boolean;
  tab: DetailsTab;
  onTab(tab: DetailsTab): void;
  onClose(): void;
  onManageBalance(): void;
}

const transactionColumns: TableColumnsType<TransactionResponse> = [
  { title: 'Дата', key: 'date', width: 150, render: (_, row) => formatDate(row.created_at, 'DD.MM.YYYY HH:mm') },
  {
    title: 'Тип',
    key: 'type',
    width: 120,
    render: (_, row) => <Tag color={getTransactionTypeColor(row.type)}>{getTransactionTypeLabel(row.type)}</Tag>,
  },
  {
    title: 'Сумма',
    key: 'amount',
    className: 'cell-one-line',
    width: 100,
    render: (_, row) => (
      <span style={{ color: row.amount >= 0 ? POSITIVE_COLOR : NEGATIVE_COLOR }}>
        {row.amount >= 0 ? '+' : ''}
        {row.amount} ₸
      </span>
    ),
  },
  {
    title: 'Баланс после',
    key: 'balance_after',
    width: 100,
    className: 'cell-one-line',
    render: (_, row) => `${row.balance_after} ₸`,
  },
  { title: 'Примечание', key: 'note', ellipsis: true, render: (_, row) => row.note || '-' },
];

function InfoTab({ detail }: { detail: PlayerDetailResponse }) {
  const figure = (title: string, value: number | string, extra: Parameters<typeof Statistic>[0] = {}) => (
    <Col span={12}>
      <Card size="small">
        <Statistic title={title} value={value} {...extra} />
      </Card>
    </Col>
  );
  return (
    <>
      <Row gutter={[16, 16]}>
        {figure('Balance', detail.balance, {
          suffix: '₸',
          prefix: <DollarOutlined />,
          valueStyle: { color: balanceColor(detail.balance) },
        })}
        {figure('Active Sessions', detail.active_sessions, {
          prefix: <ClockCircleOutlined />,
          valueStyle: { color: detail.active_sessions > 0 ? POSITIVE_COLOR : '#d9d9d9' },
        })}
        {figure('Total Sessions', detail.total_sessions)}
        {figure('Total Playtime', formatPlaytime(detail.total_playtime_minutes))}
      </Row>
      <div style={{ marginTop: 16 }}>
        <Typography.Text type="secondary">Member since: {formatDate(detail.created_at, 'DD MMM YYYY')}</Typography.Text>
        {detail.last_session_at && (
          <>
            <br />
            <Typography.Text type="secondary">Last session: {formatRelative(detail.last_session_at)}</Typography.Text>
          </>
        )}
      </div>
    </>
  );
}

function TransactionsTab({ reply, loading }: { reply: TransactionListResponse | undefined; loading: boolean }) {
  if (reply && reply.transactions.length === 0) return <Empty description="Нет транзакций" />;
  return (
    <Table
      size="small"
      rowKey="id"
      columns={transactionColumns}
      dataSource={reply?.transactions ?? []}
      loading={loading}
      pagination={{ pageSize: 10 }}
    />
  );
}

export function PlayerDetailsModal(props: PlayerDetailsModalProps) {
  const { player, detail } = props;
  return (
    <Modal
      open={props.open}
      width={700}
      onCancel={props.onClose}
      title={
        <Space>
          <PlayerAvatar />
          {player?.username}
        </Space>
      }
      footer={[
        <Button key="close" onClick={props.onClose}>
          Close
        </Button>,
        <Button key="balance" type="primary" icon={<PlusOutlined />} onClick={props.onManageBalance}>
          Manage Balance
        </Button>,
      ]}
    >
      {detail && (
        <Tabs
          activeKey={props.tab}
          onChange={(key) => props.onTab(key as DetailsTab)}
          items={[
            {
              key: 'info',
              label: (
                <span>
                  <UserOutlined /> Информация
                </span>
              ),
              children: <InfoTab detail={detail} />,
            },
            {
              key: 'transactions',
              label: (
                <span>
                  <HistoryOutlined /> История транзакций
                </span>
              ),
              children: <TransactionsTab reply={props.transactions} loading={props.transactionsLoading} />,
            },
          ]}
        />
      )}
    </Modal>
  );
}
