import { StarOutlined } from '@ant-design/icons';
import { Avatar, Card, List } from 'antd';
import type { PopularGame } from '../../services/games.service';

const TOP_PLACES = 3;

/** The most launched games, the first three places marked in gold. */
export function PopularGamesCard({ popular }: { popular: PopularGame[] }) {
  return (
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
              avatar={
                <Avatar style={{ backgroundColor: index < TOP_PLACES ? '#faad14' : '#d9d9d9' }}>{index + 1}</Avatar>
              }
              title={game.name}
              description={`${game.play_count} запусков • ${game.total_play_hours} ч`}
            />
          </List.Item>
        )}
      />
    </Card>
  );
}
