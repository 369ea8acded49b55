import { keepPreviousData, useQuery } from '@tanstack/react-query';
import dayjs from 'dayjs';
import relativeTime from 'dayjs/plugin/relativeTime';
import { useState } from 'react';
import { useAuth } from '../../shared/auth';
import { errorDetail } from '../../shared/errorDetail';
import { validatedFields } from '../../shared/formValidation';
import { useFormDialog } from '../../shared/hooks/useFormDialog';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { playerKeys, playerQueries } from '../../services/players.queries';
import { createPlayer, type CreatePlayerRequest, type PlayerResponse } from '../../services/players.service';
import { BalanceModal } from './BalanceModal';
import { CreatePlayerModal } from './CreatePlayerModal';
import { PlayerDetailsModal, type DetailsTab } from './PlayerDetailsModal';
import { PlayersCard } from './PlayersCard';
import { PlayerStats } from './PlayerStats';
import { useBalanceChange } from './useBalanceChange';

dayjs.extend(relativeTime);

export default function PlayersPage() {
  const { token, tenantId } = useAuth();
  const [search, setSearch] = useState('');
  const [page, setPage] = useState(1);
  const [selected, setSelected] = useState<PlayerResponse | null>(null);
  const [tab, setTab] = useState<DetailsTab>('info');
  const createDialog = useFormDialog<CreatePlayerRequest>();
  const balance = useBalanceChange(selected, token, tenantId);
  const signedIn = Boolean(token && tenantId);
  const selectedId = selected?.id;

  const players = useQuery({
    ...playerQueries.page(token, tenantId, search, page),
    enabled: signedIn,
    placeholderData: keepPreviousData,
  });
  const detail = useQuery({
    ...playerQueries.detail(token, tenantId, selectedId),
    enabled: signedIn && selectedId !== undefined,
  });
  const transactions = useQuery({
    ...playerQueries.transactions(token, tenantId, selectedId),
    enabled: signedIn && selectedId !== undefined,
  });

  const create = useRecordChange((payload: CreatePlayerRequest) => createPlayer(payload, token, tenantId), {
    done: 'Игрок успешно создан',
    failed: (error) => errorDetail(error) ?? 'Ошибка при создании игрока',
    stale: [playerKeys.club(tenantId)],
    onDone: createDialog.close,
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
    balance.dialog.form.setFieldsValue({ amount: 0, note: '' });
    balance.dialog.show();
  };
  const submitCreate = async () => {
    const values = await validatedFields(createDialog.form);
    if (values) create.mutate(values);
  };

  return (
    <>
      <PlayerStats reply={players.data} />
      <PlayersCard
        reply={players.data}
        loading={players.isLoading}
        fetching={players.isFetching}
        page={page}
        onPage={setPage}
        onSearch={applySearch}
        onAdd={createDialog.show}
        onDetails={select}
        onTopUp={topUp}
      />
      <PlayerDetailsModal
        player={selected}
        open={selected !== null && !balance.dialog.open}
        detail={detail.data}
        transactions={transactions.data}
        transactionsLoading={transactions.isLoading}
        tab={tab}
        onTab={setTab}
        onClose={() => setSelected(null)}
        onManageBalance={balance.dialog.show}
      />
      <BalanceModal
        form={balance.dialog.form}
        player={selected}
        open={balance.dialog.open}
        busy={balance.busy}
        onDeposit={balance.deposit}
        onWithdraw={balance.withdraw}
        onClose={balance.dialog.close}
      />
      <CreatePlayerModal
        form={createDialog.form}
        open={createDialog.open}
        busy={create.isPending}
        onSubmit={() => void submitCreate()}
        onClose={createDialog.close}
      />
    </>
  );
}
