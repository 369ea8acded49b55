import { PlayCircleOutlined, PlusOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { Button, Card, Col, Form, Row, Table } from 'antd';
import { useState } from 'react';
import { PageHeading } from '../../components/PageHeading';
import { useAuth } from '../../hooks/useAuth';
import { gameKeys, gameQueries } from '../../services/games.queries';
import { createGame, deleteGame, updateGame, type Game, type UpdateGameRequest } from '../../services/games.service';
import { useRecordChange } from '../../shared/hooks/useRecordChange';
import { gameColumns } from './gameColumns';
import { GameFormModal } from './GameFormModal';
import { GenresCard } from './GenresCard';
import { LibraryStats } from './LibraryStats';
import { PopularGamesCard } from './PopularGamesCard';

// What the dialog edits; the id, minimum specs and play figures stay the server's.
const FORM_FIELDS = [
  'name',
  'description',
  'genre',
  'publisher',
  'release_year',
  'image_url',
  'banner_url',
  'executable_path',
  'launch_args',
  'is_popular',
  'is_new',
  'sort_order',
  'is_active',
] as const;

const GAMES_TABLE_SCROLL = { x: 'max-content' } as const;

export default function GamesPage() {
  const { token, tenantId } = useAuth();
  const [form] = Form.useForm<UpdateGameRequest>();
  const [dialogOpen, setDialogOpen] = useState(false);
  const [editing, setEditing] = useState<Game>();

  const { data: games = [], isLoading } = useQuery(gameQueries.library(token, tenantId));
  const { data: genres = [] } = useQuery(gameQueries.genres(token, tenantId));
  const { data: popular = [] } = useQuery(gameQueries.popular(token, tenantId));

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

  const stale = [gameKeys.library(tenantId), gameKeys.genres(tenantId)];
  const create = useRecordChange(
    (values: UpdateGameRequest) => createGame({ ...values, name: values.name ?? '' }, token, tenantId),
    { done: 'Игра добавлена', failed: 'Ошибка при добавлении игры', stale, onDone: closeDialog },
  );
  const update = useRecordChange(
    ({ id, values }: { id: string; values: UpdateGameRequest }) => updateGame(id, values, token, tenantId),
    { done: 'Игра обновлена', failed: 'Ошибка при обновлении игры', stale, onDone: closeDialog },
  );
  const remove = useRecordChange((id: string) => deleteGame(id, token, tenantId), {
    done: 'Игра удалена',
    failed: 'Ошибка при удалении игры',
    stale,
  });

  const save = () =>
    form.validateFields().then(
      (values) => (editing ? update.mutate({ id: editing.id, values }) : create.mutate(values)),
      () => undefined,
    );

  return (
    <div>
      <PageHeading icon={<PlayCircleOutlined />} title="Библиотека игр" subtitle="Управление каталогом игр клуба" />
      <LibraryStats games={games} />
      <Row gutter={[16, 16]}>
        <Col xs={24} lg={8}>
          <PopularGamesCard popular={popular} />
          <GenresCard genres={genres} />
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
            <Table
              rowKey="id"
              columns={gameColumns(openDialog, (game) => remove.mutate(game.id))}
              dataSource={games}
              loading={isLoading}
              pagination={{ pageSize: 10 }}
              // Its columns at their natural widths, scrolled sideways in the card where two thirds of
              // the page are too narrow for them, rather than squeezed down to one letter a line.
              scroll={GAMES_TABLE_SCROLL}
            />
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
