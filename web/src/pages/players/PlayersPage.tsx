import { UserAddOutlined } from '@ant-design/icons';
import { keepPreviousData, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { App, Button, Card, Empty, Form, Input, Space, Table, Typography } from 'antd';
import dayjs from 'dayjs';
import relativeTime from 'dayjs/plugin/relativeTime';
import { useState } from 'react';
import { useAuth } from '../../shared/auth';
import { errorDetail } from '../../shared/errorDetail';
import { validatedFields } from '../../shared/formValidation';
import {
  createPlayer,
  getPlayer,
  getPlayerTransactions,
  listPlayers,
  updatePlayerBalance,
  type BalanceUpdateRequest,
  type CreatePlayerRequest,
  type PlayerResponse,
} from '../../services/players.service';
import { BalanceModal, type BalanceFormValues } from './BalanceModal';
import { CreatePlayerModal } from './CreatePlayerModal';
import { PlayerDetailsModal, type DetailsTab } from './PlayerDetailsModal';
import { playerColumns } from './playerColumns';
import { PlayerStats } from './PlayerStats';

dayjs.extend(relativeTime);

const PAGE_SIZE = 20;
const TRANSACTIONS_SHOWN = 50;

export default function PlayersPage() {
  const { token, tenantId } = useAuth();
  const { message, modal } = App.useApp();
  const queryClient = useQueryClient();
  const [balanceForm] = Form.useForm<BalanceFormValues>();
  const [createForm] = Form.useForm<CreatePlayerRequest>();
  const [searchText, setSearchText] = useState('');
  const [search, setSearch] = useState('');
  const [page, setPage] = useState(1);
  const [selected, setSelected] = useState<PlayerResponse | null>(null);
  const [tab, setTab] = useState<DetailsTab>('info');
  const [balanceOpen, setBalanceOpen] = useState(false);
  const [createOpen, setCreateOpen] = useState(false);
  const auth = [token ?? undefined, tenantId ?? undefined] as const;
  const signedIn = Boolean(token && tenantId);

  const players = useQuery({
    queryKey: ['players', tenantId, search, page],
    queryFn: () => listPlayers(auth[0], { search: search || undefined, page, page_size: PAGE_SIZE }, auth[1]),
    enabled: signedIn,
    placeholderData: keepPreviousData,
  });
  const selectedId = selected?.id;
  const detail = useQuery({
    queryKey: ['player-detail', selectedId, tenantId],
    queryFn: () => getPlayer(selectedId!, ...auth),
    enabled: signedIn && selectedId !== undefined,
  });
  const transactions = useQuery({
    queryKey: ['player-transactions', selectedId, tenantId],
    queryFn: () => getPlayerTransactions(selectedId!, { page_size: TRANSACTIONS_SHOWN }, ...auth),
    enabled: signedIn && selectedId !== undefined,
  });

  const applySearch = (text: string) => {
    setSearch(text);
    setPage(1);
  };
  const select = (player: PlayerResponse) => {
    setSelected(player);
    setTab('info');
  };
  const topUp = (player: PlayerResponse) => {
    select(player);
    balanceForm.setFieldsValue({ amount: 0, note: '' });
    setBalanceOpen(true);
  };
  const closeBalance = () => {
    setBalanceOpen(false);
    balanceForm.resetFields();
  };
  const closeCreate = () => {
    setCreateOpen(false);
    createForm.resetFields();
  };

  const balance = useMutation({
    mutationFn: ({ id, payload }: { id: string; payload: BalanceUpdateRequest }) => updatePlayerBalance(id, payload, ...auth),
    onSuccess: () => {
      void message.success('Balance updated successfully');
      void queryClient.invalidateQueries({ queryKey: ['players', tenantId] });
      void queryClient.invalidateQueries({ queryKey: ['player-detail'] });
      void queryClient.invalidateQueries({ queryKey: ['player-transactions'] });
      closeBalance();
    },
    onError: () => void message.error('Failed to update balance'),
  });
  const create = useMutation({
    mutationFn: (payload: CreatePlayerRequest) => createPlayer(payload, ...auth),
    onSuccess: () => {
      void message.success('Игрок успешно создан');
      void queryClient.invalidateQueries({ queryKey: ['players', tenantId] });
      closeCreate();
    },
    onError: (error) => void message.error(errorDetail(error) ?? 'Ошибка при создании игрока'),
  });

  const changeBalance = async (direction: 1 | -1) => {
    const values = await validatedFields(balanceForm);
    if (!values || !selected) return;
    const send = () => balance.mutate({ id: selected.id, payload: { amount: direction * values.amount, note: values.note } });
    if (direction === 1) return send();
    modal.confirm({
      title: 'Снять средства?',
      content: `Вы уверены, что хотите снять ${values.amount} ₸ с баланса игрока ${selected.username}? Это действие нельзя отменить.`,
      okText: 'Снять',
      okType: 'danger',
      cancelText: 'Отмена',
      onOk: send,
    });
  };
  const submitCreate = async () => {
    const values = await validatedFields(createForm);
    if (values) create.mutate(values);
  };

  const reply = players.data;
  const empty = reply !== undefined && reply.players.length === 0 && !players.isFetching;
  return (
    <>
      <PlayerStats reply={reply} />
      <Card
        title={
          <Typography.Title level={4} style={{ margin: 0 }}>
            Players
          </Typography.Title>
        }
        extra={
          <Space>
            <Input.Search
              style={{ width: 300 }}
              placeholder="Search by username..."
              allowClear
              enterButton
              value={searchText}
              onChange={(event) => setSearchText(event.target.value)}
              onSearch={applySearch}
            />
            <Button type="primary" icon={<UserAddOutlined />} onClick={() => setCreateOpen(true)}>
              Добавить игрока
            </Button>
          </Space>
        }
      >
        {empty ? (
          <Empty image={Empty.PRESENTED_IMAGE_SIMPLE} description="No players yet" />
        ) : (
          <Table
            rowKey="id"
            columns={playerColumns(select, topUp)}
            dataSource={reply?.players ?? []}
            loading={players.isLoading}
            scroll={{ x: true }}
            pagination={{
              current: page,
              pageSize: PAGE_SIZE,
              total: reply?.total ?? 0,
              showSizeChanger: false,
              showTotal: (total) => `Total ${total} players`,
              onChange: setPage,
            }}
          />
        )}
      </Card>
      <PlayerDetailsModal
        player={selected}
        open={selected !== null && !balanceOpen}
        detail={detail.data}
        transactions={transactions.data}
        transactionsLoading={transactions.isLoading}
        tab={tab}
        onTab={setTab}
        onClose={() => setSelected(null)}
        onManageBalance={() => setBalanceOpen(true)}
      />
      <BalanceModal
        form={balanceForm}
        player={selected}
        open={balanceOpen}
        busy={balance.isPending}
        onDeposit={() => void changeBalance(1)}
        onWithdraw={() => void changeBalance(-1)}
        onClose={closeBalance}
      />
      <CreatePlayerModal form={createForm} open={createOpen} busy={create.isPending} onSubmit={() => void submitCreate()} onClose={closeCreate} />
    </>
  );
}
