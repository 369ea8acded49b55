import { UserAddOutlined } from '@ant-design/icons';
import { Button, Col, Form, Input, InputNumber, Modal, Row, Space, type FormInstance } from 'antd';
import type { CreatePlayerRequest } from '../../services/players.service';

interface CreatePlayerModalProps {
  form: FormInstance<CreatePlayerRequest>;
  open: boolean;
  busy: boolean;
  onSubmit(): void;
  onClose(): void;
}

export function CreatePlayerModal({ form, open, busy, onSubmit, onClose }: CreatePlayerModalProps) {
  return (
    <Modal
      title={
        <Space>
          <UserAddOutlined />
          Добавить игрока
        </Space>
      }
      open={open}
      width={500}
      onCancel={onClose}
      forceRender
      footer={[
        <Button key="cancel" onClick={onClose}>
          Отмена
        </Button>,
        <Button key="create" type="primary" icon={<UserAddOutlined />} loading={busy} onClick={onSubmit}>
          Создать
        </Button>,
      ]}
    >
      <Form form={form} name="create-player" layout="vertical" initialValues={{ initial_balance: 0 }}>
        <Form.Item
          name="username"
          label="Логин"
          rules={[
            { required: true, message: 'Введите логин' },
            { min: 3, message: 'Минимум 3 символа' },
          ]}
        >
          <Input placeholder="player123" />
        </Form.Item>
        <Form.Item
          name="password"
          label="Пароль"
          rules={[
            { required: true, message: 'Введите пароль' },
            { min: 4, message: 'Минимум 4 символа' },
          ]}
        >
          <Input.Password placeholder="••••••" />
        </Form.Item>
        <Form.Item name="full_name" label="ФИО (опционально)">
          <Input placeholder="Иван Петров" />
        </Form.Item>
        <Row gutter={16}>
          <Col span={12}>
            <Form.Item name="phone" label="Телефон">
              <Input placeholder="+7 777 123 45 67" />
            </Form.Item>
          </Col>
          <Col span={12}>
            <Form.Item name="email" label="Email">
              <Input type="email" placeholder="player@example.com" />
            </Form.Item>
          </Col>
        </Row>
        <Form.Item name="initial_balance" label="Начальный баланс">
          <InputNumber min={0} suffix="₸" placeholder="0" style={{ width: '100%' }} />
        </Form.Item>
      </Form>
    </Modal>
  );
}
