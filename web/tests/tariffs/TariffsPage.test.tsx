import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import TariffsPage from '../../src/pages/tariffs/TariffsPage';
import { expectLabelsReachOwnFields } from '../pages/dialogFields';
import { renderSignedInPage, useRoutedApi } from '../pages/routedApi';

const routed = useRoutedApi();

const TARIFFS = [
  { id: 't1', name: 'Стандарт', price_per_minute: 10, description: 'Обычный зал', is_vip: false, is_active: true },
  { id: 't2', name: 'Люкс', price_per_minute: 15, description: 'Кресла', is_vip: true, is_active: false },
  { id: 't3', name: 'Студенческий', price_per_minute: 7, is_vip: false, is_active: true },
];

const rowOf = (name: string) => screen.getByText(name).closest('tr')!;
const INITIAL_LOADS = 2;
const listLoads = () => routed.sent.filter((request) => request.method === 'GET').length;
// A closed dialog stays in the page, hidden or (in jsdom, which ends no animation) leaving.
const shownDialog = () =>
  document.querySelector<HTMLElement>('.ant-modal-wrap:not([style*="display: none"]) .ant-modal:not(.ant-zoom-leave)');

async function showPage() {
  routed.answer('GET /tariffs', 200, TARIFFS);
  renderSignedInPage('/tariffs', <TariffsPage />);
  await screen.findByText('Стандарт');
  // Loaded at once, then again when the sign-in has been read and the tenant is known.
  await waitFor(() => expect(listLoads()).toBe(INITIAL_LOADS));
}

async function openDialog(button: HTMLElement) {
  await userEvent.click(button);
  await waitFor(() => expect(shownDialog()).not.toBeNull());
  return within(shownDialog()!);
}

const openCreate = () => openDialog(screen.getByRole('button', { name: /Создать тариф/ }));

describe('TariffsPage', () => {
  it('shows each tariff with its price, crown and tags', async () => {
    await showPage();
    const cases: [string, string, string[], boolean][] = [
      ['Стандарт', '10 ₸/мин', ['Активен'], false],
      ['Люкс', '15 ₸/мин', ['VIP', 'Неактивен'], true],
      ['Студенческий', '7 ₸/мин', ['Активен'], false],
    ];
    for (const [name, price, tags, crown] of cases) {
      const row = rowOf(name);
      expect(row).toHaveTextContent(price);
      expect([...row.querySelectorAll('.ant-tag')].map((tag) => tag.textContent)).toEqual(tags);
      expect(within(row).queryByRole('img', { name: 'crown' }) !== null).toBe(crown);
    }
    expect(rowOf('Студенческий').querySelectorAll('td')[2]).toHaveTextContent(/^$/);
  });

  it.each([
    [
      'without a description: none sent, not VIP',
      async () => undefined,
      { name: 'Утро', price_per_minute: 6, is_vip: false },
    ],
    [
      'with a description typed and emptied, switched to VIP',
      async (dialog: ReturnType<typeof within>) => {
        await userEvent.type(dialog.getByPlaceholderText('Краткое описание тарифа'), 'x');
        await userEvent.clear(dialog.getByPlaceholderText('Краткое описание тарифа'));
        await userEvent.click(dialog.getByRole('switch'));
      },
      { name: 'Утро', price_per_minute: 6, is_vip: true, description: '' },
    ],
  ])('creates a tariff %s', async (_label, extra, body) => {
    await showPage();
    routed.answer('POST /tariffs', 201, { ...body, id: 't9', is_active: true });
    const dialog = await openCreate();
    await userEvent.type(dialog.getByPlaceholderText('Например: Стандарт, VIP, Студенческий'), 'Утро');
    await userEvent.type(dialog.getByPlaceholderText('10'), '6');
    await extra(dialog);
    await userEvent.click(dialog.getByRole('button', { name: 'Создать' }));
    expect(await screen.findByText('Тариф создан успешно')).toBeInTheDocument();
    expect(routed.changes()).toEqual([{ method: 'POST', path: '/tariffs', query: '', body }]);
    await waitFor(() => expect(listLoads()).toBe(INITIAL_LOADS + 1));
    await waitFor(() => expect(shownDialog()).toBeNull());
  });

  it('a create that fails its rules sends nothing; one the server refuses keeps its values', async () => {
    await showPage();
    const dialog = await openCreate();
    await userEvent.click(dialog.getByRole('button', { name: 'Создать' }));
    expect(await dialog.findByText('Введите название')).toBeInTheDocument();
    expect(await dialog.findByText('Введите цену')).toBeInTheDocument();
    expect(routed.changes()).toEqual([]);

    routed.answer('POST /tariffs', 422, { detail: 'bad' });
    await userEvent.type(dialog.getByPlaceholderText('Например: Стандарт, VIP, Студенческий'), 'Утро');
    await userEvent.type(dialog.getByPlaceholderText('10'), '6');
    await userEvent.click(dialog.getByRole('button', { name: 'Создать' }));
    expect(await screen.findByText('Ошибка при создании тарифа')).toBeInTheDocument();
    expect(shownDialog()).not.toBeNull();
    expect(dialog.getByPlaceholderText('Например: Стандарт, VIP, Студенческий')).toHaveValue('Утро');
  });

  it.each([
    ['the edit dialog', /Изменить/, ['Название', 'Описание', 'Цена за минуту (₸)', 'VIP тариф', 'Активен']],
    ['the slot dialog', /Слоты/, ['Название слота', 'Время действия', 'Цена за минуту (₸)']],
  ])(
    'after the create dialog has been opened and closed, the labels of %s reach its own fields',
    async (_label, button, labels) => {
      await showPage();
      const create = await openCreate();
      await userEvent.click(create.getByRole('button', { name: 'Отмена' }));
      await waitFor(() => expect(shownDialog()).toBeNull());
      await openDialog(within(rowOf('Люкс')).getByRole('button', { name: button }));
      await expectLabelsReachOwnFields(userEvent, shownDialog()!, labels);
    },
  );

  it.each([
    ['the create dialog', () => openCreate(), '10'],
    ['the edit dialog', () => openDialog(within(rowOf('Стандарт')).getByRole('button', { name: /Изменить/ })), '10'],
    ['the slot dialog', () => openDialog(within(rowOf('Стандарт')).getByRole('button', { name: /Слоты/ })), '5'],
  ])('a price below 1 in %s is raised to 1 when the box is left', async (_label, open, placeholder) => {
    await showPage();
    const dialog = await open();
    const price = dialog.getByPlaceholderText(placeholder);
    await userEvent.clear(price);
    await userEvent.type(price, '0.5');
    await userEvent.tab();
    expect(price).toHaveValue('1');
  });

  it.each([
    [
      'switching "Активен" off sends the other four unchanged',
      'Стандарт',
      { name: 'Стандарт', price_per_minute: 10, description: 'Обычный зал', is_vip: false },
    ],
    [
      'switching "Активен" on for a VIP tariff',
      'Люкс',
      { name: 'Люкс', price_per_minute: 15, description: 'Кресла', is_vip: true },
    ],
    [
      'a tariff without a description sends none',
      'Студенческий',
      { name: 'Студенческий', price_per_minute: 7, is_vip: false },
    ],
  ])('editing: %s', async (_label, name, body) => {
    await showPage();
    const tariff = TARIFFS.find((row) => row.name === name)!;
    routed.answer(`PATCH /tariffs/${tariff.id}`, 200, tariff);
    const dialog = await openDialog(within(rowOf(name)).getByRole('button', { name: /Изменить/ }));
    expect(screen.getByText(`Редактировать тариф - ${name}`)).toBeInTheDocument();
    // The second switch is "Активен".
    await userEvent.click(dialog.getAllByRole('switch')[1]);
    await userEvent.click(dialog.getByRole('button', { name: 'Сохранить' }));
    expect(await screen.findByText('Тариф обновлен')).toBeInTheDocument();
    expect(routed.changes()).toEqual([
      { method: 'PATCH', path: `/tariffs/${tariff.id}`, query: '', body: { ...body, is_active: !tariff.is_active } },
    ]);
    await waitFor(() => expect(listLoads()).toBe(INITIAL_LOADS + 1));
  });

  it('a refused edit keeps the dialog open', async () => {
    await showPage();
    routed.answer('PATCH /tariffs/t1', 500, { detail: 'boom' });
    const dialog = await openDialog(within(rowOf('Стандарт')).getByRole('button', { name: /Изменить/ }));
    await userEvent.click(dialog.getByRole('button', { name: 'Сохранить' }));
    expect(await screen.findByText('Ошибка при обновлении тарифа')).toBeInTheDocument();
    expect(shownDialog()).not.toBeNull();
  });

  it.each([
    ['succeeds', 204, 'Тариф удален', 1],
    ['fails', 409, 'Ошибка при удалении тарифа', 0],
  ])('deleting after "Да" %s', async (_label, status, text, loads) => {
    await showPage();
    routed.answer('DELETE /tariffs/t2', status);
    await userEvent.click(within(rowOf('Люкс')).getByRole('img', { name: 'delete' }));
    await userEvent.click(await screen.findByRole('button', { name: 'Да' }));
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(routed.changes()).toEqual([{ method: 'DELETE', path: '/tariffs/t2', query: '', body: undefined }]);
    await waitFor(() => expect(listLoads()).toBe(INITIAL_LOADS + loads));
  });

  it.each([
    ['a night slot across midnight', '23:00', '07:00'],
    ['a day slot', '08:00', '18:00'],
  ])('adds %s as chosen, then closes with an empty form for the next time', async (_label, start, end) => {
    await showPage();
    routed.answer('POST /tariffs/t1/time-slots', 201, { id: 's1' });
    const open = () => openDialog(within(rowOf('Стандарт')).getByRole('button', { name: /Слоты/ }));
    const dialog = await open();
    expect(screen.getByText('Временные слоты - Стандарт')).toBeInTheDocument();
    await userEvent.type(dialog.getByPlaceholderText('Например: Ночной, Дневной, Пик'), 'Ночь');
    await userEvent.type(dialog.getByPlaceholderText('Начало'), `${start}{Enter}`);
    await userEvent.type(dialog.getByPlaceholderText('Конец'), `${end}{Enter}`);
    await userEvent.type(dialog.getByPlaceholderText('5'), '5{Enter}');
    expect(await screen.findByText('Временной слот добавлен')).toBeInTheDocument();
    expect(routed.changes()).toEqual([
      {
        method: 'POST',
        path: '/tariffs/t1/time-slots',
        query: '',
        body: { name: 'Ночь', start_time: start, end_time: end, price_per_minute: 5 },
      },
    ]);
    await waitFor(() => expect(shownDialog()).toBeNull());
    expect(listLoads()).toBe(INITIAL_LOADS);
    const again = await open();
    expect(again.getByPlaceholderText('Например: Ночной, Дневной, Пик')).toHaveValue('');
    expect(again.getByPlaceholderText('Начало')).toHaveValue('');
  });

  it('a slot form that fails its rules sends nothing; a refused slot keeps the dialog', async () => {
    await showPage();
    const dialog = await openDialog(within(rowOf('Стандарт')).getByRole('button', { name: /Слоты/ }));
    await userEvent.click(dialog.getByRole('button', { name: 'Добавить слот' }));
    expect(await dialog.findByText('Выберите время')).toBeInTheDocument();
    expect(routed.changes()).toEqual([]);
    routed.answer('POST /tariffs/t1/time-slots', 422, { detail: 'bad' });
    await userEvent.type(dialog.getByPlaceholderText('Например: Ночной, Дневной, Пик'), 'Пик');
    await userEvent.type(dialog.getByPlaceholderText('Начало'), '18:00{Enter}');
    await userEvent.type(dialog.getByPlaceholderText('Конец'), '23:00{Enter}');
    await userEvent.type(dialog.getByPlaceholderText('5'), '12');
    await userEvent.click(dialog.getByRole('button', { name: 'Добавить слот' }));
    expect(await screen.findByText('Ошибка при добавлении слота')).toBeInTheDocument();
    expect(dialog.getByPlaceholderText('Начало')).toHaveValue('18:00');
  });
});
