import { Badge, type BadgeProps } from 'antd';

type Dot = NonNullable<BadgeProps['status']>;

const STATUS_PRESENTATION = new Map<string, [dot: Dot, label: string]>([
  ['pending', ['processing', 'Pending']],
  ['confirmed', ['processing', 'Confirmed']],
  ['active', ['success', 'Active']],
  ['completed', ['default', 'Completed']],
  ['cancelled', ['error', 'Cancelled']],
  ['expired', ['warning', 'Expired']],
]);

/** A status the console does not know yet shows as it came, with a neutral dot. */
export function ReservationStatusBadge({ status }: { status: string }) {
  const [dot, label] = STATUS_PRESENTATION.get(status) ?? ['default', status];
  return <Badge status={dot} text={label} />;
}
