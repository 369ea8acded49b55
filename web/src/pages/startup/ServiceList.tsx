import { List } from 'antd';
import type { ServiceStatus } from './clubServices';
import { StatusRow, runningIcon, stoppedIcon } from './StatusRow';

/** The club services' rows, in the order the shell reported them; nothing for an empty list. */
export function ServiceList({ services }: { services: ServiceStatus[] }) {
  if (services.length === 0) return null;
  return (
    <List
      size="small"
      split={false}
      dataSource={services}
      rowKey="name"
      renderItem={(service, index) => (
        <List.Item style={{ padding: 0, marginTop: index === 0 ? 0 : 8 }}>
          <div style={{ width: '100%' }}>
            <StatusRow
              icon={service.running ? runningIcon : stoppedIcon}
              label={service.display_name}
              tag={service.running ? { text: 'Запущен', color: 'success' } : { text: 'Остановлен', color: 'error' }}
            />
          </div>
        </List.Item>
      )}
    />
  );
}
