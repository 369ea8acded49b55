import { ReloadOutlined } from '@ant-design/icons';
import { useIsFetching, type QueryKey } from '@tanstack/react-query';
import { Button, Tooltip } from 'antd';

interface ListRefreshButtonProps {
  queryKey: QueryKey;
  onRefresh: () => void;
}

/**
 * The list's refresh button, spinning while the list loads: it alone hears the loads start and
 * end, so that the page and its table are not drawn again for them.
 */
export function ListRefreshButton({ queryKey, onRefresh }: ListRefreshButtonProps) {
  const refreshing = useIsFetching({ queryKey, exact: true }) > 0;
  return (
    <Tooltip title="Refresh">
      <Button aria-label="Refresh" icon={<ReloadOutlined spin={refreshing} />} onClick={onRefresh} />
    </Tooltip>
  );
}
