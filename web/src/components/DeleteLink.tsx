import { DeleteOutlined } from '@ant-design/icons';
import { Button, Popconfirm } from 'antd';

interface DeleteLinkProps {
  question: string;
  yes: string;
  no: string;
  small?: boolean;
  onConfirm: () => void;
}

/** A danger delete icon link that asks before it deletes. */
export function DeleteLink({ question, yes, no, small, onConfirm }: DeleteLinkProps) {
  return (
    <Popconfirm title={question} okText={yes} cancelText={no} onConfirm={onConfirm}>
      <Button type="link" size={small ? 'small' : undefined} danger icon={<DeleteOutlined />} />
    </Popconfirm>
  );
}
