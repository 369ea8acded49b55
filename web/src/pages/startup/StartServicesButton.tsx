import { PlayCircleOutlined } from '@ant-design/icons';
import { Button } from 'antd';

/** "Запустить сервисы": shares its row's width with the buttons beside it. */
export function StartServicesButton({ onClick }: { onClick: () => void }) {
  return (
    <Button
      type="primary"
      icon={<PlayCircleOutlined />}
      style={{
        flex: 1,
        height: 44,
        background: 'linear-gradient(135deg, #52c41a 0%, #389e0d 100%)',
        border: 'none',
      }}
      onClick={onClick}
    >
      Запустить сервисы
    </Button>
  );
}
