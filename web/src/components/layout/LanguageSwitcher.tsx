import { GlobalOutlined } from '@ant-design/icons';
import { Dropdown, type MenuProps } from 'antd';
import { useTranslation } from 'react-i18next';

const languages: MenuProps['items'] = [
  { key: 'ru', label: 'Русский' },
  { key: 'en', label: 'English' },
];

/** The header's globe: a drop-down of the two UI languages. */
export function LanguageSwitcher() {
  const { i18n } = useTranslation();
  return (
    <Dropdown
      trigger={['click']}
      placement="bottomRight"
      menu={{ items: languages, onClick: ({ key }) => void i18n.changeLanguage(key) }}
    >
      <GlobalOutlined style={{ fontSize: 16, cursor: 'pointer' }} />
    </Dropdown>
  );
}
