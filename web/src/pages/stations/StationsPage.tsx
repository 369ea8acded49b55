import { useQuery } from '@tanstack/react-query';
import { List, Tag } from 'antd';
import { PagePlaceholder } from '../../components/PagePlaceholder';
import { useAuth } from '../../shared/auth';
import { listStations } from '../../services/station.service';

export default function StationsPage() {
  const { token, tenantId } = useAuth();
  const stations = useQuery({
    queryKey: ['stations', tenantId, ''],
    queryFn: () => listStations(token, {}, tenantId),
    enabled: Boolean(token && tenantId),
  });
  return (
    <>
      <PagePlaceholder titleKey="nav.stations" />
      <List
        loading={stations.isLoading}
        dataSource={stations.data ?? []}
        rowKey="id"
        renderItem={(station) => (
          <List.Item>
            {station.name} <Tag>{station.status}</Tag>
          </List.Item>
        )}
      />
    </>
  );
}
