import { Card, Tag, Typography } from 'antd';
import type { Genre } from '../../services/games.service';

/** Every genre of the library with the number of its games. */
export function GenresCard({ genres }: { genres: Genre[] }) {
  return (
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
  );
}
