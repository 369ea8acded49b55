import {
  Alert,
  Avatar,
  Badge,
  Button,
  Card,
  Checkbox,
  ColorPicker,
  DatePicker,
  Descriptions,
  Divider,
  Drawer,
  Dropdown,
  Empty,
  Form,
  Input,
  InputNumber,
  List,
  Modal,
  Pagination,
  Popconfirm,
  Progress,
  Result,
  Segmented,
  Select,
  Space,
  Spin,
  Statistic,
  Switch,
  Table,
  Tabs,
  Tag,
  Tooltip,
  Typography,
} from 'antd';
import { memo, startTransition, useEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import { afterNextPaint } from '../shared/afterNextPaint';

/**
 * One of each kind of the library's components that the pages draw, drawn into an element that is
 * never put into the document. The library works out a component's styles when its first copy
 * mounts and drops them when its last copy unmounts, so every entry into a page would work out
 * again the styles of everything on it: while these copies live, each kind's styles stay worked out
 * for the pages. The library keeps one set of styles per kind and theme, not per prop; a tag of a
 * status and one of a preset colour stand for the two kinds of colour it styles apart. Overlays are
 * drawn closed: their styles come with the component, their content with its first opening.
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
      <Avatar />
      <Divider />
      <Alert message="" />
      <Card title="" />
      <Statistic value={0} />
      <Progress percent={0} />
      <Descriptions items={[]} />
      <List dataSource={[]} />
      <Empty />
      <Result />
      <Spin />
      <Table dataSource={[]} rowSelection={{}} />
      <Pagination total={0} />
      <Tabs items={[]} />
      <Segmented options={[]} />
      <Form>
        <Form.Item label="">
          <Input />
        </Form.Item>
      </Form>
      <Input.TextArea />
      <Input.Search />
      <InputNumber />
      <Select />
      <Checkbox />
      <Switch />
      <DatePicker />
      <ColorPicker />
      <Tooltip open={false}>
        <span />
      </Tooltip>
      <Popconfirm title="" open={false}>
        <span />
      </Popconfirm>
      <Dropdown open={false} menu={{ items: [] }}>
        <span />
      </Dropdown>
      <Modal open={false} />
      <Drawer open={false} />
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
