import { PlayCircleOutlined } from '@ant-design/icons';
import { useQuery } from '@tanstack/react-query';
import { Alert, Button, Card, Form, Row, Select, Space, Tag, Typography } from 'antd';
import { useEffect, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router-dom';
import { useAuth } from '../../hooks/useAuth';
import type { Station } from '../../services/station.service';
import { stationQueries } from '../../services/station.queries';
import { tariffQueries } from '../../services/tariff.queries';
import { getStationColor, getStatusText } from '../../shared/stationStatus';
import { PlayerSelect, type ChosenPlayer } from './PlayerSelect';
import { smallCard } from './SessionStats';
import { useStartSession } from './useStartSession';

interface StartFields {
  player: ChosenPlayer;
  tariff_id: string;
}

function StationLine({ station }: { station: Station }) {
  return (
    <Space>
      <strong>{station.name}</strong>
      <Tag color={getStationColor(station.status)}>{getStatusText(station.status)}</Tag>
    </Space>
  );
}

interface StartSessionFormProps {
  station: Station;
  starting: boolean;
  onStart: (fields: StartFields) => void;
}

/** The form for a station that is free; it keeps what was chosen when the server refuses the start. */
function StartSessionForm({ station, starting, onStart }: StartSessionFormProps) {
  const { token, tenantId } = useAuth();
  const [form] = Form.useForm<StartFields>();
  const tariffs = useQuery(tariffQueries.club(token, tenantId));
  const activeTariffs = useMemo(() => (tariffs.data ?? []).filter((tariff) => tariff.is_active), [tariffs.data]);

  // A chosen tariff that the reloaded list no longer offers (switched off meanwhile) is chosen no more.
  useEffect(() => {
    const chosen = form.getFieldValue('tariff_id');
    if (tariffs.data && chosen !== undefined && !activeTariffs.some((tariff) => tariff.id === chosen))
      form.setFieldValue('tariff_id', undefined);
  }, [form, tariffs.data, activeTariffs]);

  return (
    <Card {...smallCard} style={{ ...smallCard.style, maxWidth: 560 }}>
      <Form<StartFields> form={form} name="start-session" layout="vertical" onFinish={onStart}>
        <Form.Item label="Станция">
          <StationLine station={station} />
        </Form.Item>
        <Form.Item name="player" label="Игрок" rules={[{ required: true, message: 'Выберите игрока' }]}>
          <PlayerSelect />
        </Form.Item>
        <Form.Item name="tariff_id" label="Тариф" rules={[{ required: true, message: 'Выберите тариф' }]}>
          <Select
            placeholder="Выберите тариф"
            loading={tariffs.isLoading}
            notFoundContent="Нет активных тарифов"
            options={activeTariffs.map((tariff) => ({
              value: tariff.id,
              label: `${tariff.name} — ${tariff.price_per_minute} ₸/мин`,
            }))}
          />
        </Form.Item>
        <Button type="primary" htmlType="submit" icon={<PlayCircleOutlined />} loading={starting}>
          Начать сессию
        </Button>
      </Form>
    </Card>
  );
}

/** Why no session can be started here, or nothing when the station is free. */
function stationProblem(station: Station | undefined, failed: boolean) {
  if (failed) return <Alert type="error" showIcon message="Не удалось загрузить список станций" />;
  if (!station)
    return (
      <Alert
        type="error"
        showIcon
        message="Станция не найдена"
        description="Выберите свободную станцию на панели управления."
      />
    );
  if (station.status !== 'online')
    return (
      <Alert
        type="warning"
        showIcon
        message={<StationLine station={station} />}
        description="Сессию можно начать только на свободной станции."
      />
    );
  return null;
}

/** Starts a play session on the station the dashboard's drawer named in the address. */
export default function NewSessionPage() {
  // Subscribed only so that a language change redraws the page; its texts are fixed.
  useTranslation();
  const { token, tenantId } = useAuth();
  const [params] = useSearchParams();
  const stationId = params.get('station');
  const stations = useQuery(stationQueries.club(token, tenantId));
  const station = stations.data?.find((row) => row.id === stationId);
  const { submit, starting } = useStartSession();
  // The server may push the station as occupied before its answer arrives: the form stays while it starts.
  const problem = station && starting ? null : stationProblem(station, stations.data === undefined);

  return (
    <div style={{ padding: 16, background: '#0a0a0f', minHeight: '100vh' }}>
      <Row justify="space-between" align="middle" style={{ marginBottom: 16 }}>
        <Typography.Title level={4} style={{ margin: 0 }}>
          Новая сессия
        </Typography.Title>
      </Row>
      {stations.isPending ? (
        <Card {...smallCard} loading style={{ ...smallCard.style, maxWidth: 560 }} />
      ) : (
        (problem ?? (
          <StartSessionForm
            station={station!}
            starting={starting}
            onStart={({ player, tariff_id }) => submit({ station_id: station!.id, user_id: player.value, tariff_id })}
          />
        ))
      )}
    </div>
  );
}
