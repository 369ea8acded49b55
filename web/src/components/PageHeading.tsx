import { Typography } from 'antd';
import type { ReactNode } from 'react';

/** A page's level-3 title with its icon and the line under it, 24 px above the content. */
export function PageHeading({ icon, title, subtitle }: { icon: ReactNode; title: string; subtitle: string }) {
  return (
    <div style={{ marginBottom: 24 }}>
      <Typography.Title level={3}>
        {icon} {title}
      </Typography.Title>
      <Typography.Text type="secondary">{subtitle}</Typography.Text>
    </div>
  );
}
