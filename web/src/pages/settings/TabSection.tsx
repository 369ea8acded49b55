import { Divider, Typography } from 'antd';
import type { ReactNode } from 'react';

/** A settings tab's padded body: its heading, a divider, then its fields. */
export function TabSection({ heading, children }: { heading: string; children: ReactNode }) {
  return (
    <div style={{ padding: 24 }}>
      <Typography.Title level={5}>{heading}</Typography.Title>
      <Divider />
      {children}
    </div>
  );
}

/** Two fields side by side in equal columns. */
export function FieldPair({ children }: { children: [ReactNode, ReactNode] }) {
  return (
    <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', columnGap: 24 }}>
      {children[0]}
      {children[1]}
    </div>
  );
}
