import { EditOutlined, FireOutlined, PlayCircleOutlined, StarOutlined } from '@ant-design/icons';
import { Avatar, Button, Space, Tag, Typography, type TableColumnsType } from 'antd';
import { actionColumn } from '../../components/actionColumn';
import { DeleteLink } from '../../components/DeleteLink';
import type { Game } from '../../services/games.service';
import { playHours } from './gameFigures';

function GameTitle({ game }: { game: Game }) {
  return (
    <Space>
      <Avatar shape="square" size={40} src={game.image_url || undefined} icon={<PlayCircleOutlined />} />
      <div>
        <Typography.Text strong>{game.name}</Typography.Text>
        {game.publisher && (
          <div>
            <Typography.Text type="secondary" style={{ fontSize: 12 }}>
              {game.publisher}
            </Typography.Text>
          </div>
        )}
      </div>
    </Space>
  );
}

/** The library table's columns; a delete asks first. */
export function gameColumns(onEdit: (game: Game) => void, onDelete: (game: Game) => void): TableColumnsType<Game> {
  return [
    { title: 'Игра', key: 'game', render: (_, game) => <GameTitle game={game} /> },
    { title: 'Жанр', dataIndex: 'genre', render: (genre?: string) => genre || '-' },
    {
      title: 'Метки',
      key: 'marks',
      render: (_, game) => (
        <>
          {game.is_popular && (
            <Tag color="gold" icon={<StarOutlined />}>
              Популярная
            </Tag>
          )}
          {game.is_new && (
            <Tag color="green" icon={<FireOutlined />}>
              Новинка
            </Tag>
          )}
        </>
      ),
    },
    { title: 'Запусков', dataIndex: 'play_count', sorter: (a, b) => a.play_count - b.play_count },
    {
      title: 'Время игры',
      key: 'play_time',
      render: (_, game) => `${playHours(game)} ч`,
      sorter: (a, b) => a.total_play_minutes - b.total_play_minutes,
    },
    {
      title: 'Статус',
      dataIndex: 'is_active',
      render: (active: boolean) => (active ? <Tag color="green">Активна</Tag> : <Tag>Неактивна</Tag>),
    },
    actionColumn({
      title: 'Действия',
      render: (_, game) => (
        <Space>
          <Button type="link" icon={<EditOutlined />} onClick={() => onEdit(game)} />
          <DeleteLink question="Удалить игру?" yes="Да" no="Нет" onConfirm={() => onDelete(game)} />
        </Space>
      ),
    }),
  ];
}
