import { App } from 'antd';
import { playerKeys } from '../../services/players.queries';
import { updatePlayerBalance, type BalanceUpdateRequest, type PlayerResponse } from '../../services/players.service';
import { validatedFields } from '../../shared/formValidation';
import { useFormDialog } from '../../shared/hooks/useFormDialog';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import type { BalanceFormValues } from './BalanceModal';

/**
 * The balance dialog of the selected player: a deposit goes at once, a withdrawal once confirmed.
 * A change reloads the lists, every player's details and transactions, and closes the dialog.
 */
export function useBalanceChange(player: PlayerResponse | null, token?: string, tenantId?: string) {
  const { modal } = App.useApp();
  const dialog = useFormDialog<BalanceFormValues>();
  const change = useRecordChange(
    ({ id, payload }: { id: string; payload: BalanceUpdateRequest }) =>
      updatePlayerBalance(id, payload, token, tenantId),
    {
      done: 'Balance updated successfully',
      failed: 'Failed to update balance',
      stale: [playerKeys.club(tenantId), playerKeys.allDetails, playerKeys.allTransactions],
      onDone: dialog.close,
    },
  );

  const send = async (direction: 1 | -1) => {
    const values = await validatedFields(dialog.form);
    if (!values || !player) return;
    const go = () =>
      change.mutate({ id: player.id, payload: { amount: direction * values.amount, note: values.note } });
    if (direction === 1) return go();
    modal.confirm({
      title: 'Снять средства?',
      content: `Вы уверены, что хотите снять ${values.amount} ₸ с баланса игрока ${player.username}? Это действие нельзя отменить.`,
      okText: 'Снять',
      okType: 'danger',
      cancelText: 'Отмена',
      onOk: go,
    });
  };

  return {
    dialog,
    busy: change.isPending,
    deposit: () => void send(1),
    withdraw: () => void send(-1),
  };
}
