import type { TableColumnType } from 'antd';

/**
 * A table's column of row buttons: kept at the table's right edge, over the other columns as they
 * scroll sideways in a narrow card, so that a row's buttons stay where the user acts.
 */
export function actionColumn<T>(column: Omit<TableColumnType<T>, 'key' | 'fixed'>): TableColumnType<T> {
  return { ...column, key: 'actions', fixed: 'right' };
}
