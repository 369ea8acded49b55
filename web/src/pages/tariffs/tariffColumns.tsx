import {
  ClockCircleOutlined as slotsIcon,
  CrownOutlined as crownIcon,
  DeleteOutlined as deleteIcon,
  DollarOutlined as dollarIcon,
  EditOutlined as editIcon,
} from '@ant-design/icons-svg';
import type { TableColumnsType } from 'antd';
import { memo } from 'react';
import { actionColumn } from '../../components/actionColumn';
import { ClickPopconfirm } from '../../components/plain/ClickPopconfirm';
import type { LibraryLook } from '../../components/plain/libraryLook';
import { PlainLinkButton } from '../../components/plain/PlainButton';
import { PlainIcon } from '../../components/plain/PlainIcon';
import { PlainSpace } from '../../components/plain/PlainSpace';
import { PlainTag } from '../../components/plain/PlainTag';
import { PlainText } from '../../components/plain/PlainText';
import type { Tariff } from '../../services/tariff.service';
import { ABSENT, formatText, numberOf } from '../../shared/format';

export interface TariffRowActions {
  onEdit: (tariff: Tariff) => void;
  onSlots: (tariff: Tariff) => void;
  onDelete: (tariff: Tariff) => void;
}

interface CellProps {
  look: LibraryLook;
  tariff: Tariff;
}

// The whole price list is one page, so its cells are plain copies of the library's components
// (their styles come once with the table) and each is drawn again only for a new record.

const NameCell = memo(function NameCell({ look, tariff }: CellProps) {
  return (
    <PlainSpace look={look}>
      {tariff.is_vip && <PlainIcon icon={crownIcon} style={{ color: '#faad14' }} />}
      <PlainText look={look} strong>
        {formatText(tariff.name)}
      </PlainText>
    </PlainSpace>
  );
});

const TypeCell = memo(function TypeCell({ look, tariff }: CellProps) {
  return (
    <>
      {tariff.is_vip && (
        <PlainTag look={look} color="gold">
          VIP
        </PlainTag>
      )}
      {tariff.is_active ? (
        <PlainTag look={look} color="green">
          Активен
        </PlainTag>
      ) : (
        <PlainTag look={look}>Неактивен</PlainTag>
      )}
    </>
  );
});

const ActionsCell = memo(function ActionsCell({
  look,
  tariff,
  onEdit,
  onSlots,
  onDelete,
}: CellProps & TariffRowActions) {
  return (
    <PlainSpace look={look}>
      <PlainLinkButton look={look} icon={editIcon} onClick={() => onEdit(tariff)}>
        Изменить
      </PlainLinkButton>
      <PlainLinkButton look={look} icon={slotsIcon} onClick={() => onSlots(tariff)}>
        Слоты
      </PlainLinkButton>
      <ClickPopconfirm title="Удалить тариф?" okText="Да" cancelText="Нет" onConfirm={() => onDelete(tariff)}>
        <PlainLinkButton look={look} icon={deleteIcon} danger />
      </ClickPopconfirm>
    </PlainSpace>
  );
});

/** The table's columns; a delete asks first. */
export function tariffColumns(look: LibraryLook, actions: TariffRowActions): TableColumnsType<Tariff> {
  return [
    { title: 'Название', key: 'name', render: (_, tariff) => <NameCell look={look} tariff={tariff} /> },
    {
      title: 'Цена за минуту',
      dataIndex: 'price_per_minute',
      className: 'cell-one-line',
      render: (price: unknown) => (
        <span>
          <PlainIcon icon={dollarIcon} /> {numberOf(price) ?? ABSENT} ₸/мин
        </span>
      ),
    },
    { title: 'Описание', dataIndex: 'description', render: (description: unknown) => formatText(description, '') },
    { title: 'Тип', key: 'type', render: (_, tariff) => <TypeCell look={look} tariff={tariff} /> },
    actionColumn({
      title: 'Действия',
      render: (_, tariff) => <ActionsCell look={look} tariff={tariff} {...actions} />,
    }),
  ];
}
