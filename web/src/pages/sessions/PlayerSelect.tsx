import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { Select, Space, Spin, Typography } from 'antd';
import { useState, type ReactNode } from 'react';
import { useAuth } from '../../hooks/useAuth';
import { playerQueries } from '../../services/players.queries';
import { formatMoney, formatText } from '../../shared/format';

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

/** A player found by the server's search of user names, each shown with the balance the session draws on. */
export function PlayerSelect({ id, value, onChange }: PlayerSelectProps) {
  const { token, tenantId } = useAuth();
  const [search, setSearch] = useState('');
  const players = useQuery({ ...playerQueries.page(token, tenantId, search, 1), placeholderData: keepPreviousData });

  const options = (players.data?.players ?? []).map((player) => ({
    value: player.id,
    label: (
      <Space style={{ width: '100%', justifyContent: 'space-between' }}>
        <span>{formatText(player.username)}</span>
        <Typography.Text type="secondary">{formatMoney(player.balance)}</Typography.Text>
      </Space>
    ),
  }));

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
