import { CheckCircleOutlined, CloseCircleOutlined, DesktopOutlined } from '@ant-design/icons';
import {
  Alert,
  Button,
  Card,
  Col,
  Descriptions,
  Divider,
  Drawer,
  Progress,
  Row,
  Space,
  Spin,
  Statistic,
  Tabs,
  Tag,
  Typography,
} from 'antd';
import type { StationResponse } from '../../services/station.service';
import { ABSENT, formatText, textOf } from '../../shared/format';
import { commandOptions, type CommandKey } from './stationOptions';
import { formatFullDate, loadColor, statusColor } from './stationFormat';

export type DrawerTab = 'details' | 'hardware' | 'commands';

interface StationDrawerProps {
  open: boolean;
  station: StationResponse | undefined;
  loading: boolean;
  tab: DrawerTab;
  onTab: (tab: DrawerTab) => void;
  onClose: () => void;
  approving: boolean;
  commanding: boolean;
  waking: boolean;
  onApprove: (station: StationResponse) => void;
  onReject: (station: StationResponse) => void;
  onCommand: (station: StationResponse, key: CommandKey) => void;
  onEditNotes: (station: StationResponse) => void;
}

const orDash = (text: unknown) => textOf(text) || ABSENT;

function DetailsTab({ station, onEditNotes }: { station: StationResponse; onEditNotes: () => void }) {
  const rows: [string, string][] = [
    ['Name', orDash(station.name)],
    ['Host', orDash(station.host)],
    ['Hostname', orDash(station.hostname)],
    ['Client Version', orDash(station.client_version)],
    ['OS', orDash(station.os_info)],
    ['Last Seen', formatFullDate(station.last_seen_at)],
    ['Created', formatFullDate(station.created_at)],
  ];
  return (
    <>
      <Descriptions
        bordered
        column={1}
        size="small"
        items={rows.map(([label, text]) => ({ key: label, label, children: text }))}
      />
      <Divider orientation="left">Notes</Divider>
      {station.notes ? (
        <Typography.Paragraph style={{ whiteSpace: 'pre-wrap' }}>{station.notes}</Typography.Paragraph>
      ) : (
        <Typography.Paragraph type="secondary">No notes</Typography.Paragraph>
      )}
      <Button onClick={onEditNotes}>Edit Notes</Button>
    </>
  );
}

function LoadCard({ title, value, normal }: { title: string; value: number | null | undefined; normal: string }) {
  const figure = value ?? 0;
  const color = loadColor(figure, normal);
  return (
    <Card size="small">
      <Statistic title={title} value={figure} precision={1} suffix="%" valueStyle={{ color }} />
      <Progress percent={figure} showInfo={false} strokeColor={color} />
    </Card>
  );
}

function HardwareTab({ station }: { station: StationResponse }) {
  return (
    <Row gutter={[16, 16]}>
      <Col span={12}>
        <LoadCard title="CPU Usage" value={station.cpu_usage} normal="#1890ff" />
      </Col>
      <Col span={12}>
        <LoadCard title="Memory Usage" value={station.memory_usage} normal="#52c41a" />
      </Col>
      <Col span={12}>
        <LoadCard title="GPU Usage" value={station.gpu_usage} normal="#722ed1" />
      </Col>
      <Col span={12}>
        <Card size="small">
          <Typography.Text type="secondary">Current Game</Typography.Text>
          <div style={{ fontSize: 16 }}>{station.current_game || 'None'}</div>
        </Card>
      </Col>
    </Row>
  );
}

interface CommandsTabProps {
  station: StationResponse;
  commanding: boolean;
  waking: boolean;
  onCommand: (key: CommandKey) => void;
}

// Wake-up reaches only a station that is off; every other command needs its client running.
function CommandsTab({ station, commanding, waking, onCommand }: CommandsTabProps) {
  return (
    <>
      <Alert
        type="info"
        showIcon
        message="Remote Control"
        description="Send commands to this station. The station must be online to receive commands."
        style={{ marginBottom: 16 }}
      />
      <Row gutter={[8, 8]}>
        {commandOptions.map(({ key, label, icon, offlineOnly }) => (
          <Col key={key} span={12}>
            <Button
              block
              icon={icon}
              loading={key === 'wake' ? waking : commanding}
              disabled={station.status !== (offlineOnly ? 'offline' : 'online')}
              onClick={() => onCommand(key)}
            >
              {label}
            </Button>
          </Col>
        ))}
      </Row>
    </>
  );
}

export function StationDrawer(props: StationDrawerProps) {
  const { open, station, loading, tab, onTab, onClose } = props;
  const title = (
    <Space>
      <DesktopOutlined />
      {station?.name ?? 'Station Details'}
      {station && <Tag color={statusColor(station.status)}>{formatText(station.status)}</Tag>}
    </Space>
  );
  const extra = station?.status === 'pending' && (
    <Space>
      <Button
        type="primary"
        icon={<CheckCircleOutlined />}
        loading={props.approving}
        onClick={() => props.onApprove(station)}
      >
        Approve
      </Button>
      <Button danger icon={<CloseCircleOutlined />} onClick={() => props.onReject(station)}>
        Reject
      </Button>
    </Space>
  );
  let body;
  if (loading) {
    body = (
      <div style={{ textAlign: 'center', paddingTop: 40 }}>
        <Spin />
      </div>
    );
  } else if (!station) {
    body = <Typography.Text type="secondary">Select a station to view details.</Typography.Text>;
  } else {
    body = (
      <Tabs
        activeKey={tab}
        onChange={(key) => onTab(key as DrawerTab)}
        items={[
          {
            key: 'details',
            label: 'Details',
            children: <DetailsTab station={station} onEditNotes={() => props.onEditNotes(station)} />,
          },
          { key: 'hardware', label: 'Hardware', children: <HardwareTab station={station} /> },
          {
            key: 'commands',
            label: 'Commands',
            children: (
              <CommandsTab
                station={station}
                commanding={props.commanding}
                waking={props.waking}
                onCommand={(key) => props.onCommand(station, key)}
              />
            ),
          },
        ]}
      />
    );
  }
  return (
    <Drawer placement="right" width={500} open={open} onClose={onClose} destroyOnHidden title={title} extra={extra}>
      {body}
    </Drawer>
  );
}
