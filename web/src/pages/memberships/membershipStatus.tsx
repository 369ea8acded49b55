import { Badge, type BadgeProps } from 'antd';

const STATUS_BADGES = new Map<string, { status: BadgeProps['status']; label: string }>([
  ['active', { status: 'success', label: 'Active' }],
  ['expired', { status: 'warning', label: 'Expired' }],
  ['cancelled', { status: 'error', label: 'Cancelled' }],
  ['suspended', { status: 'default', label: 'Suspended' }],
]);

/** A coloured dot and label; a status the console does not know shows as itself in grey. */
export function getStatusBadge(status: string) {
  const badge = STATUS_BADGES.get(status) ?? { status: 'default', label: status };
  return <Badge status={badge.status} text={badge.label} />;
}
