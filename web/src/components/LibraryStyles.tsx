import {
  Alert,
  Badge,
  Button,
  Card,
  Col,
  Empty,
  Input,
  Pagination,
  Popconfirm,
  Row,
  Select,
  Space,
  Spin,
  Statistic,
  Table,
  Tag,
  Tooltip,
  Typography,
} from 'antd';
import { memo, startTransition, useEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import { afterNextPaint } from '../shared/afterNextPaint';

/**
 * One of each kind of the library's components that the lists and the dashboard draw as they open,
 * drawn into an element that is never put into the document. The library works out a component's
 * styles when its first copy mounts and drops them when its last copy unmounts, so every entry into
 * a page would work out again the styles of everything on it: while these copies live, each kind's
 * styles stay worked out for the pages. The library keeps one set of styles per kind and theme, not
 * per prop; a tag of a status and one of a preset colour stand for the two kinds of colour it styles
 * apart, and the table's row selection brings the check box. The kinds only dialogs and drawers
 * draw are left to them: every kind puts its rules into the page for good, and with those of the
 * forms, pickers and dialogs there from the start the style work of the 1,000-row tariff list grew
 * by two thirds in the console's benchmark. Pop-ups are drawn closed: their styles come with the
 * component, their content with its first opening.
 */
export const LibraryStyleCopies = memo(function LibraryStyleCopies() {
  const [root] = useState(() => document.createElement('div'));
  return createPortal(
    <>
      <Typography.Text />
      <Space />
      <Button />
      <Tag color="success" />
      <Tag color="gold" />
      <Badge status="default" />
      <Alert message="" />
      <Card title="" />
      <Statistic value={0} />
      <Row>
        <Col />
      </Row>
      <Empty />
      <Spin />
      <Table dataSource={[]} rowSelection={{}} />
      <Pagination total={0} />
      <Input />
      <Select />
      <Tooltip open={false}>
        <span />
      </Tooltip>
      <Popconfirm title="" open={false}>
        <span />
      </Popconfirm>
    </>,
    root,
  );
});

/**
 * The library's styles of the pages' components, kept for the life of the signed-in frame. They
 * are drawn once the frame has been painted and the page has nothing else to do, in a transition
 * that a page's own drawing goes before, so that they hold back neither the frame's first draw nor
 * the page shown in it.
 */
export function LibraryStyles() {
  const [due, setDue] = useState(false);
  useEffect(() => {
    let idle: number | undefined;
    const draw = () => startTransition(() => setDue(true));
    const cancelWait = afterNextPaint(() => {
      // Not every web engine has idle callbacks; there the task after the paint draws them.
      if (typeof requestIdleCallback === 'function') idle = requestIdleCallback(draw);
      else draw();
    });
    return () => {
      cancelWait();
      if (idle !== undefined) cancelIdleCallback(idle);
    };
  }, []);
  return due ? <LibraryStyleCopies /> : null;
}
