import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Empty, Pagination } from 'antd';
import { afterEach, describe, expect, it } from 'vitest';
import { LanguageSwitcher } from '../../src/components/layout/LanguageSwitcher';
import { LocalizedConfigProvider } from '../../src/components/LocalizedConfigProvider';
import i18n from '../../src/shared/i18n';

const emptyText = (text: string) => screen.getByText(text, { selector: '.ant-empty-description' });

function LibraryTexts() {
  return (
    <LocalizedConfigProvider>
      <LanguageSwitcher />
      <Empty image={Empty.PRESENTED_IMAGE_SIMPLE} />
      <Pagination total={100} showSizeChanger />
    </LocalizedConfigProvider>
  );
}

describe('LocalizedConfigProvider', () => {
  afterEach(async () => {
    await act(() => i18n.changeLanguage('ru'));
  });

  it.each([
    ['ru', 'Нет данных', '10 / стр.'],
    ['ru-RU', 'No data', '10 / page'],
    ['en', 'No data', '10 / page'],
  ])('with the UI language %s the component library shows "%s"', async (language, empty, pageSize) => {
    await act(() => i18n.changeLanguage(language));
    render(<LibraryTexts />);
    expect(emptyText(empty)).toBeInTheDocument();
    expect(screen.getByText(pageSize)).toBeInTheDocument();
  });

  it("follows the header's language switcher at once, without a reload", async () => {
    await act(() => i18n.changeLanguage('ru'));
    render(<LibraryTexts />);
    await userEvent.click(screen.getByRole('img', { name: 'global' }));
    const entries = await screen.findAllByRole('menuitem');
    expect(entries.map((entry) => entry.textContent)).toEqual(['Русский', 'English']);
    expect(entries.some((entry) => entry.className.includes('selected'))).toBe(false);
    await userEvent.click(screen.getByText('English'));
    expect(i18n.language).toBe('en');
    expect(emptyText('No data')).toBeInTheDocument();
    expect(localStorage.getItem('i18nextLng')).toBe('en');

    await userEvent.click(screen.getByRole('img', { name: 'global' }));
    await userEvent.click(await screen.findByText('Русский'));
    expect(emptyText('Нет данных')).toBeInTheDocument();
  });
});
