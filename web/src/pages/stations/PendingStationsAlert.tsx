import { ExclamationCircleOutlined } from '@ant-design/icons';
import { Alert, Button } from 'antd';

/** Shown while stations wait for approval; its button narrows the list to them. */
export function PendingStationsAlert({ count, onView }: { count: number; onView: () => void }) {
  if (count === 0) return null;
  return (
    <Alert
      type="warning"
      showIcon
      icon={<ExclamationCircleOutlined />}
      style={{ marginBottom: 16, borderRadius: 8 }}
      message={`${count} station(s) awaiting approval`}
      description="New stations have registered and need your approval before they can be used."
      action={
        <Button size="small" onClick={onView}>
          View Pending
        </Button>
      }
    />
  );
}
