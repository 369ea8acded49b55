import { Col, Form, Input, InputNumber, Modal, Row, Select, Switch, type FormInstance } from 'antd';
import type { ReactNode } from 'react';
import type { Genre, UpdateGameRequest } from '../../services/games.service';

const FIXED_GENRES = [
  { value: 'FPS', label: 'FPS' },
  { value: 'RPG', label: 'RPG' },
  { value: 'MOBA', label: 'MOBA' },
  { value: 'Strategy', label: 'Стратегия' },
  { value: 'Racing', label: 'Гонки' },
  { value: 'Sports', label: 'Спорт' },
  { value: 'Fighting', label: 'Файтинг' },
  { value: 'Survival', label: 'Survival' },
  { value: 'Horror', label: 'Хоррор' },
  { value: 'Sandbox', label: 'Песочница' },
  { value: 'Battle Royale', label: 'Battle Royale' },
];

/** Typed text narrows the genres by their value, ignoring case. */
export const genreMatches = (input: string, option?: { value: string }) =>
  (option?.value ?? '').toLowerCase().includes(input.toLowerCase());

interface GameFormModalProps {
  open: boolean;
  editing: boolean;
  form: FormInstance<UpdateGameRequest>;
  genres: Genre[];
  saving: boolean;
  onSave: () => void;
  onClose: () => void;
}

export function GameFormModal({ open, editing, form, genres, saving, onSave, onClose }: GameFormModalProps) {
  const genreOptions = [...FIXED_GENRES, ...genres.map(({ name }) => ({ value: name, label: name }))];
  const half = (children: ReactNode) => <Col span={12}>{children}</Col>;
  const third = (children: ReactNode) => <Col span={8}>{children}</Col>;
  const urlPlaceholder = 'https://...';
  return (
    <Modal
      title={editing ? 'Редактировать игру' : 'Новая игра'}
      open={open}
      width={600}
      okText={editing ? 'Сохранить' : 'Создать'}
      cancelText="Отмена"
      confirmLoading={saving}
      onOk={onSave}
      onCancel={onClose}
      forceRender
    >
      <Form form={form} name="game" layout="vertical" initialValues={{ sort_order: 0 }} style={{ marginTop: 16 }}>
        <Row gutter={16}>
          {half(
            <Form.Item name="name" label="Название" rules={[{ required: true, message: 'Введите название' }]}>
              <Input placeholder="Counter-Strike 2" />
            </Form.Item>,
          )}
          {half(
            <Form.Item name="genre" label="Жанр">
              <Select
                placeholder="Выберите жанр"
                allowClear
                showSearch
                options={genreOptions}
                filterOption={genreMatches}
              />
            </Form.Item>,
          )}
        </Row>
        <Row gutter={16}>
          {half(
            <Form.Item name="publisher" label="Издатель">
              <Input placeholder="Valve" />
            </Form.Item>,
          )}
          {half(
            <Form.Item name="release_year" label="Год выхода">
              <InputNumber min={1990} max={2030} style={{ width: '100%' }} />
            </Form.Item>,
          )}
        </Row>
        <Form.Item name="description" label="Описание">
          <Input.TextArea rows={2} />
        </Form.Item>
        <Row gutter={16}>
          {half(
            <Form.Item name="image_url" label="URL обложки">
              <Input placeholder={urlPlaceholder} />
            </Form.Item>,
          )}
          {half(
            <Form.Item name="banner_url" label="URL баннера">
              <Input placeholder={urlPlaceholder} />
            </Form.Item>,
          )}
        </Row>
        <Form.Item name="executable_path" label="Путь к .exe">
          <Input placeholder="C:\Games\CS2\cs2.exe" />
        </Form.Item>
        <Form.Item name="launch_args" label="Аргументы запуска">
          <Input placeholder="-fullscreen -high" />
        </Form.Item>
        <Row gutter={16}>
          {third(
            <Form.Item name="is_popular" label="Популярная" valuePropName="checked">
              <Switch />
            </Form.Item>,
          )}
          {third(
            <Form.Item name="is_new" label="Новинка" valuePropName="checked">
              <Switch />
            </Form.Item>,
          )}
          {third(
            <Form.Item name="sort_order" label="Порядок">
              <InputNumber min={0} style={{ width: '100%' }} />
            </Form.Item>,
          )}
        </Row>
        {editing && (
          <Form.Item name="is_active" label="Активна" valuePropName="checked">
            <Switch />
          </Form.Item>
        )}
      </Form>
    </Modal>
  );
}
