import { ReloadOutlined } from '@ant-design/icons';
import { useIsFetching, type QueryKey } from '@tanstack/react-query';

/**
 * A refresh button's icon, turning while the cache entry of the key loads: it alone hears the loads
 * start and end, so that the page around the button is not drawn again for them.
 */
export function FetchingReloadIcon({ queryKey }: { queryKey: QueryKey }) {
  return <ReloadOutlined spin={useIsFetching({ queryKey, exact: true }) > 0} />;
}
