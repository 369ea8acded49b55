import { EditOutlined, FireOutlined, PlayCircleOutlined, PlusOutlined, StarOutlined, TrophyOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { Avatar, Button, Card, Col, Form, List, Row, Space, Statistic, Table, Tag, Typography, type TableColumnsType } from 'antd';
import { useState } from 'react';
import { DeleteLink } from '../../components/DeleteLink';
import { PageHeading } from '../../components/PageHeading';
import { useAuth } from '../../hooks/useAuth';
import { createGame, deleteGame, getGames, getGenres, getPopularGames, updateGame, type Game, type UpdateGameRequest } from '../../services/games.service';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { libraryTotals, playHours } from './gameFigures';
import { GameFormModal } from './GameFormModal';

const POPULAR_LIMIT = 5;
// What the dialog edits; the id, minimum specs and play figures stay the server's.
const FORM_FIELDS = ['name', 'description', 'genre', 'publisher', 'release_year', 'image_url', 'banner_url', 'executable_path', 'launch_args', 'is_popular', 'is_new', 'sort_order', 'is_active'] as const;
const TOP_PLACES = 3;

export default function GamesPage() {
  const { token, tenantId } = useAuth();
  const [form] = Form.useForm<UpdateGameRequest>();
  const [dialogOpen, setDialogOpen] = useState(false);
  const [editing, setEditing] = useState<Game>();
  const gamesKey = ['games', tenantId];
  const genresKey = ['game-genres', tenantId];

  const { data: games = [], isLoading } = useQuery({ queryKey: gamesKey, queryFn: () => getGames(token, tenantId, { include_inactive: true }) });
  const { data: genres = [] } = useQuery({ queryKey: genresKey, queryFn: () => getGenres(token, tenantId) });
  const { data: popular = [] } = useQuery({ queryKey: ['popular-games', tenantId], queryFn: () => getPopularGames(token, tenantId, POPULAR_LIMIT) });

  const closeDialog = () => {
    setDialogOpen(false);
    setEditing(undefined);
    form.resetFields();
  };
  const openDialog = (game?: Game) => {
    form.resetFields();
    setEditing(game);
    if (game) form.setFieldsValue(Object.fromEntries(FORM_FIELDS.map((field) => [field, game[field]])));
    setDialogOpen(true);
  };

  const lists = [gamesKey, genresKey];
  const create = useRecordChange((values: UpdateGameRequest) => createGame({ ...values, name: values.name ?? '' }, token, tenantId), lists, ['Игра добавлена', 'Ошибка при добавлении игры'], closeDialog);
  const update = useRecordChange(({ id, values }: { id: string; values: UpdateGameRequest }) => updateGame(id, values, token, tenantId), lists, ['Игра обновлена', 'Ошибка при обновлении игры'], closeDialog);
  const remove = useRecordChange((id: string) => deleteGame(id, token, tenantId), lists, ['Игра удалена', 'Ошибка при удалении игры']);

  const save = () =>
    form.validateFields().then(
      (values) => (editing ? update.mutate({ id: editing.id, values }) : create.mutate(values)),
      () => undefined,
    );

  const totals = libraryTotals(games);

  const columns: TableColumnsType<Game> = [
    {
      title: 'Игра',
      key: 'game',
      render: (_, game) => (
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
      ),
    },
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
    { title: 'Время игры', key: 'play_time', render: (_, game) => `${playHours(game)} ч`, sorter: (a, b) => a.total_play_minutes - b.total_play_minutes },
    { title: 'Статус', dataIndex: 'is_active', render: (active: boolean) => (active ? <Tag color="green">Активна</Tag> : <Tag>Неактивна</Tag>) },
    {
      title: 'Действия',
      key: 'actions',
      render: (_, game) => (
        <Space>
          <Button type="link" icon={<EditOutlined />} onClick={() => openDialog(game)} />
          <DeleteLink question="Удалить игру?" yes="Да" no="Нет" onConfirm={() => remove.mutate(game.id)} />
        </Space>
      ),
    },
  ];

  return (
    <div>
      <PageHeading icon={<PlayCircleOutlined />} title="Библиотека игр" subtitle="Управление каталогом игр клуба" />
      <Row gutter={[16, 16]} style={{ marginBottom: 24 }}>
        <Col xs={24} sm={8}>
          <Card size="small">
            <Statistic title="Всего игр" value={totals.activeGames} prefix={<PlayCircleOutlined />} />
          </Card>
        </Col>
        <Col xs={24} sm={8}>
          <Card size="small">
            <Statistic title="Всего запусков" value={totals.launches} prefix={<TrophyOutlined />} />
          </Card>
        </Col>
        <Col xs={24} sm={8}>
          <Card size="small">
            <Statistic title="Часов наиграно" value={totals.hours} suffix="ч" />
          </Card>
        </Col>
      </Row>
      <Row gutter={[16, 16]}>
        <Col xs={24} lg={8}>
          <Card
            size="small"
            title={
              <span>
                <StarOutlined /> Топ-5 популярных
              </span>
            }
          >
            <List
              dataSource={popular}
              locale={{ emptyText: 'Нет данных' }}
              renderItem={(game, index) => (
                <List.Item key={game.id}>
                  <List.Item.Meta
                    avatar={<Avatar style={{ backgroundColor: index < TOP_PLACES ? '#faad14' : '#d9d9d9' }}>{index + 1}</Avatar>}
                    title={game.name}
                    description={`${game.play_count} запусков • ${game.total_play_hours} ч`}
                  />
                </List.Item>
              )}
            />
          </Card>
          <Card size="small" title="Жанры" style={{ marginTop: 16 }}>
            {genres.length === 0 ? (
              <Typography.Text type="secondary">Нет жанров</Typography.Text>
            ) : (
              genres.map((genre) => (
                <Tag key={genre.name} style={{ marginBottom: 8 }}>
                  {`${genre.name} (${genre.count})`}
                </Tag>
              ))
            )}
          </Card>
        </Col>
        <Col xs={24} lg={16}>
          <Card
            title="Все игры"
            extra={
              <Button type="primary" icon={<PlusOutlined />} onClick={() => openDialog()}>
                Добавить игру
              </Button>
            }
          >
            <Table rowKey="id" columns={columns} dataSource={games} loading={isLoading} pagination={{ pageSize: 10 }} />
          </Card>
        </Col>
      </Row>
      <GameFormModal
        open={dialogOpen}
        editing={editing !== undefined}
        form={form}
        genres={genres}
        saving={create.isPending || update.isPending}
        onSave={() => void save()}
        onClose={closeDialog}
      />
    </div>
  );
}
