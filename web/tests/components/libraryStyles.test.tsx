import { createCache, StyleProvider, type Transformer } from '@ant-design/cssinjs';
import { render, waitFor } from '@testing-library/react';
import {
  Alert,
  Badge,
  Button,
  Card,
  ConfigProvider,
  Input,
  Popconfirm,
  Select,
  Statistic,
  Table,
  Tag,
  Tooltip,
  theme,
} from 'antd';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { LibraryStyles } from '../../src/components/LibraryStyles';
import { neonTheme } from '../../src/shared/theme';

const ROWS = Array.from({ length: 12 }, (_, index) => ({ key: index, name: `PC-${index + 1}` }));

/** What the lists and the dashboard draw of the library: figures, filters, a paged table with selection, tags. */
function PagePieces() {
  return (
    <Card title="Stations">
      <Alert type="warning" message="2 stations wait for approval" />
      <Statistic title="Online" value={3} prefix={<Badge status="success" />} />
      <Input placeholder="Search" />
      <Select options={[{ value: 1, label: 'Hall' }]} />
      <Table dataSource={ROWS} columns={[{ dataIndex: 'name', title: 'Name' }]} rowSelection={{}} />
      <Tag color="success">online</Tag>
      <Tag color="gold">VIP</Tag>
      <Tooltip title="Refresh">
        <Button>Refresh</Button>
      </Tooltip>
      <Popconfirm title="Delete the group?">
        <Button danger>Delete</Button>
      </Popconfirm>
    </Card>
  );
}

/** Counts what the library works out, where its public hooks show it: tokens, then each style. */
function counted() {
  const worked = { tokens: 0, styles: 0 };
  const algorithm: typeof theme.darkAlgorithm = (seed, base) => {
    worked.tokens++;
    return theme.darkAlgorithm(seed, base);
  };
  const counting: Transformer = {
    visit: (style) => {
      worked.styles++;
      return style;
    },
  };
  const head = document.createElement('div');
  const cache = createCache();
  // A style provider of its own at the top, which the test set-up leaves as it is.
  const styled = (children: ReactNode) => (
    <StyleProvider cache={cache} container={head} transformers={[counting]}>
      <ConfigProvider theme={{ ...neonTheme, algorithm }}>{children}</ConfigProvider>
    </StyleProvider>
  );
  return { worked, head, styled };
}

describe('LibraryStyles', () => {
  it("keeps the styles of the pages' components worked out while the page comes and goes", async () => {
    const { worked, head, styled } = counted();
    const frame = (page: boolean) =>
      styled(
        <>
          <LibraryStyles />
          {page && <PagePieces />}
        </>,
      );
    const { rerender } = render(frame(false));
    // Nothing of its own at the first draw: the copies come after it has been painted.
    expect(head.innerHTML).not.toContain('.ant-table');
    await waitFor(() => expect(head.innerHTML).toContain('.ant-table'));
    expect(document.body.querySelector('.ant-table')).toBeNull();
    const byCopies = { ...worked };
    expect(byCopies.tokens).toBeGreaterThan(0);

    for (let visit = 0; visit < 3; visit++) {
      rerender(frame(true));
      expect(document.body.querySelector('.ant-table-row')).not.toBeNull();
      rerender(frame(false));
    }
    expect(worked).toEqual(byCopies);
  });
});
