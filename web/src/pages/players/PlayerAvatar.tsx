import { UserOutlined } from '@ant-design/icons';
import { Avatar } from 'antd';

export const PlayerAvatar = () => <Avatar icon={<UserOutlined />} style={{ backgroundColor: '#1890ff' }} />;
