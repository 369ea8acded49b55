import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { Select, Space, Spin, Typography } from 'antd';
import { useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuth } from '../../hooks/useAuth';
import type { PlayerResponse } from '../../services/players.service';
import { playerQueries } from '../../services/players.queries';
import { formatMoney, formatText, numberOf } from '../../shared/format';

/** The chosen player with the label it was shown with, which stays when a later search no longer lists it. */
export interface ChosenPlayer {
  value: string;
  label?: ReactNode;
}

interface PlayerSelectProps {
  id?: string;
  value?: ChosenPlayer;
  onChange?: (player: ChosenPlayer) => void;
}

/**
 * Why the player cannot start a session now, as a text key, or undefined when they can. A field the
 * list left out blocks nothing: the server checks the start again either way.
 */
function unplayable({ balance, active_sessions }: PlayerResponse): string | undefined {
  if ((numberOf(active_sessions) ?? 0) > 0) return 'sessions.alreadyPlaying';
  const money = numberOf(balance);
  return money !== null && money <= 0 ? 'sessions.noFunds' : undefined;
}

/**
 * A player found by the server's search of user names, each shown with the balance the session draws
 * on; one who is playing already or has no money left is shown as such and cannot be chosen.
 */
export function PlayerSelect({ id, value, onChange }: PlayerSelectProps) {
  const { t } = useTranslation();
  const { token, tenantId } = useAuth();
  const [search, setSearch] = useState('');
  const players = useQuery({ ...playerQueries.page(token, tenantId, search, 1), placeholderData: keepPreviousData });

  const options = (players.data?.players ?? []).map((player) => {
    const reason = unplayable(player);
    return {
      value: player.id,
      disabled: reason !== undefined,
      label: (
        <Space style={{ width: '100%', justifyContent: 'space-between' }}>
          <span>{formatText(player.username)}</span>
          <Space size={4}>
            <Typography.Text type="secondary">{formatMoney(player.balance)}</Typography.Text>
            {reason && <Typography.Text type="warning">{t(reason)}</Typography.Text>}
          </Space>
        </Space>
      ),
    };
  });

  return (
    <Select<ChosenPlayer>
      id={id}
      showSearch
      labelInValue
      filterOption={false}
      placeholder="Найдите игрока по логину"
      notFoundContent={players.isFetching ? <Spin size="small" /> : 'Игроки не найдены'}
      options={options}
      value={value}
      onSearch={setSearch}
      onChange={onChange}
    />
  );
}
