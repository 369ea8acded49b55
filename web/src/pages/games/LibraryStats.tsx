import { PlayCircleOutlined, TrophyOutlined } from '@ant-design/icons';
import { Card, Col, Row, Statistic } from 'antd';
import type { Game } from '../../services/games.service';
import { libraryTotals } from './gameFigures';

/** Active games, launches and hours played over the whole library. */
export function LibraryStats({ games }: { games: Game[] }) {
  const totals = libraryTotals(games);
  return (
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
  );
}
