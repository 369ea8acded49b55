import { focusManager, QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent, { PointerEventsCheckLevel } from '@testing-library/user-event';
import { ConfigProvider } from 'antd';
import { beforeEach, describe, expect, it, onTestFinished, vi } from 'vitest';
import BarMenuPage from '../../src/pages/bar/BarMenuPage';
import { playNewOrderBeep } from '../../src/pages/bar/newOrderBeep';
import * as bar from '../../src/services/bar.service';
import * as orders from '../../src/services/orders.service';
import type { Order, OrderStatus } from '../../src/services/orders.service';
import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { expectLabelsReachOwnFields } from '../pages/dialogFields';
import { renderPage } from '../pages/renderPage';
import { staffToken } from '../tokens';

vi.mock('../../src/pages/bar/newOrderBeep', () => ({ playNewOrderBeep: vi.fn() }));
vi.mock('../../src/services/bar.service', () => ({
  getCategories: vi.fn(),
  createCategory: vi.fn(),
  updateCategory: vi.fn(),
  deleteCategory: vi.fn(),
  getItems: vi.fn(),
  createItem: vi.fn(),
  updateItem: vi.fn(),
  deleteItem: vi.fn(),
}));
vi.mock('../../src/services/orders.service', async (actual) => ({
  ...(await actual<typeof orders>()),
  getOrders: vi.fn(),
  getTodayStats: vi.fn(),
  updateOrderStatus: vi.fn(),
}));

// The page keeps three tables and two dialog forms mounted; on a busy machine a dialog test takes long.
vi.setConfig({ testTimeout: 60_000 });

const TENANT = 'club-1';

const order = (id: string, status: OrderStatus, extra: Partial<Order> = {}): Order => ({
  id,
  user_id: 'plr-1',
  order_number: Number(id.slice(4)),
  total_price: 1500,
  status,
  items: [
    { id: `${id}-1`, bar_item_id: 'cola', item_name: 'Кола', quantity: 2, unit_price: 600, subtotal: 1200 },
    { id: `${id}-2`, bar_item_id: 'water', item_name: 'Вода', quantity: 1, unit_price: 300, subtotal: 300 },
  ],
  created_at: '2026-12-16T10:00:00Z',
  ...extra,
});

const CATEGORIES: bar.BarCategory[] = [
  { id: 'cat-drinks', name: 'Напитки', icon: '🥤', sort_order: 1, is_active: true, items_count: 2 },
  { id: 'cat-snacks', name: 'Снеки', sort_order: 2, is_active: true, items_count: 0 },
  { id: 'cat-old', name: 'Архив', icon: '📦', sort_order: 3, is_active: false, items_count: 1 },
];

const ITEMS: bar.BarItem[] = [
  {
    id: 'it-cola',
    category_id: 'cat-drinks',
    name: 'Кола',
    price: 600,
    is_available: true,
    stock_quantity: null,
    sort_order: 1,
  },
  {
    id: 'it-water',
    category_id: 'cat-drinks',
    name: 'Вода',
    price: 300,
    is_available: false,
    stock_quantity: 0,
    sort_order: 2,
    description: 'Без газа',
  },
  {
    id: 'it-tea',
    category_id: 'cat-old',
    name: 'Чай',
    price: 1250,
    is_available: true,
    stock_quantity: 7,
    sort_order: 0,
  },
  {
    id: 'it-lost',
    category_id: 'cat-gone',
    name: 'Сироп',
    price: 100,
    is_available: true,
    stock_quantity: 3,
    sort_order: 0,
  },
];

// Keys go in without a pause between them: the page's tables make every render slow enough.
// The component library's pop-ups ignore the pointer while they animate in; a real user waits
// for that, so the test does not let the passing state fail a click.
const user = userEvent.setup({ delay: null, pointerEventsCheck: PointerEventsCheckLevel.Never });

let client: QueryClient;

function renderBar() {
  client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return renderPage(
    '/bar',
    // Without motion a closed dialog leaves the page at once; jsdom never ends an animation.
    <ConfigProvider theme={{ token: { motion: false } }}>
      <QueryClientProvider client={client}>
        <BarMenuPage />
      </QueryClientProvider>
    </ConfigProvider>,
  );
}

// Tabs once shown stay in the page, hidden; rows are looked for in the one on show.
const row = (text: string) => within(screen.getByRole('tabpanel')).getByText(text).closest('tr') as HTMLElement;
const cellsOf = (text: string) =>
  within(row(text))
    .getAllByRole('cell')
    .map((cell) => cell.textContent);
const dialog = () => screen.getByRole('dialog');
const openTab = (name: RegExp) => user.click(screen.getByRole('tab', { name }));
const refetchOrders = () => act(() => client.refetchQueries({ queryKey: ['orders', TENANT] }));

beforeEach(() => {
  vi.clearAllMocks();
  localStorage.setItem(TOKEN_STORAGE_KEY, staffToken({ tenant_id: TENANT }));
  vi.mocked(bar.getCategories).mockResolvedValue(CATEGORIES);
  vi.mocked(bar.getItems).mockResolvedValue(ITEMS);
  vi.mocked(orders.getOrders).mockResolvedValue([]);
  vi.mocked(orders.getTodayStats).mockResolvedValue({ total_orders: 1234, total_revenue: 56000, by_status: {} });
});

describe('BarMenuPage figures and loading', () => {
  it('loads the four lists with their filters and shows the figures, starting on the menu tab', async () => {
    vi.mocked(orders.getOrders).mockResolvedValue([
      order('ord-1', 'pending'),
      order('ord-2', 'preparing'),
      order('ord-3', 'ready'),
    ]);
    renderBar();
    expect(await screen.findByText('1,234')).toBeInTheDocument();
    expect(screen.getByText('56,000')).toBeInTheDocument();
    expect(screen.getByRole('tab', { selected: true })).toHaveTextContent('Меню');
    await waitFor(() => expect(within(screen.getByRole('tab', { name: /Заказы/ })).getByText('2')).toBeInTheDocument());
    const inProcess = screen.getByText('В обработке').closest('.ant-statistic') as HTMLElement;
    expect(within(inProcess).getByText('2').closest('.ant-statistic-content')).toHaveStyle({ color: '#faad14' });
    const token = localStorage.getItem(TOKEN_STORAGE_KEY);
    expect(bar.getCategories).toHaveBeenCalledWith(token, TENANT, true);
    expect(bar.getItems).toHaveBeenCalledWith(token, TENANT, undefined, true);
    expect(orders.getOrders).toHaveBeenCalledWith(token, TENANT, { today_only: true });
  });

  it('with no orders today the tab has no badge and "В обработке" shows 0 in the normal colour', async () => {
    vi.mocked(orders.getTodayStats).mockRejectedValue(new Error('down'));
    renderBar();
    await screen.findByText('Кола');
    const inProcess = screen.getByText('В обработке').closest('.ant-statistic') as HTMLElement;
    expect(within(inProcess).getByText('0').closest('.ant-statistic-content')).not.toHaveStyle({ color: '#faad14' });
    expect(screen.getByRole('tab', { name: /Заказы/ }).querySelector('.ant-badge')).toBeNull();
    expect(screen.getByText('Заказов сегодня').closest('.ant-statistic')).toHaveTextContent('0');
  });
});

describe('new-order beep', () => {
  it('beeps on each rise in pending orders, never on a fall or an equal count', async () => {
    // Pending counts per load, and the total beeps heard after it.
    const steps: [Order[], number][] = [
      [[order('ord-1', 'pending'), order('ord-2', 'pending'), order('ord-3', 'ready')], 1],
      [[order('ord-1', 'pending'), order('ord-2', 'pending'), order('ord-4', 'pending')], 2],
      [[order('ord-1', 'confirmed'), order('ord-2', 'pending'), order('ord-4', 'pending')], 2],
      [
        [order('ord-1', 'confirmed'), order('ord-2', 'pending'), order('ord-4', 'pending'), order('ord-5', 'pending')],
        3,
      ],
      // One turns confirmed while a new one arrives: the count stays, so no beep.
      [
        [
          order('ord-1', 'confirmed'),
          order('ord-2', 'confirmed'),
          order('ord-4', 'pending'),
          order('ord-5', 'pending'),
          order('ord-6', 'pending'),
        ],
        3,
      ],
    ];
    // The table shows a list once the page has taken it in.
    const shown = async (list: Order[]) =>
      waitFor(() => expect(within(screen.getByRole('tabpanel')).getAllByText(/^#\d+$/)).toHaveLength(list.length));
    vi.mocked(orders.getOrders).mockResolvedValue(steps[0][0]);
    renderBar();
    await openTab(/Заказы/);
    await shown(steps[0][0]);
    expect(playNewOrderBeep).toHaveBeenCalledTimes(1);
    for (const [list, beeps] of steps.slice(1)) {
      vi.mocked(orders.getOrders).mockResolvedValue(list);
      await refetchOrders();
      await shown(list);
      expect(playNewOrderBeep).toHaveBeenCalledTimes(beeps);
    }
  });
});

describe('orders tab', () => {
  it.each<[OrderStatus, string[]]>([
    ['pending', ['Подтвержден', 'Отменить']],
    ['confirmed', ['Готовится']],
    ['preparing', ['Готов']],
    ['ready', ['Доставлен']],
    ['delivered', []],
    ['cancelled', []],
  ])('a %s order offers %j', async (status, buttons) => {
    vi.mocked(orders.getOrders).mockResolvedValue([order('ord-7', status)]);
    renderBar();
    await openTab(/Заказы/);
    const cells = within(await screen.findByText('#7').then((cell) => cell.closest('tr') as HTMLElement)).getAllByRole(
      'cell',
    );
    expect(cells.map((cell) => cell.textContent)).toEqual([
      '#7',
      '-',
      'Кола x2, Вода x1',
      `${(1500).toLocaleString()} ₸`,
      orders.getStatusLabel(status),
      buttons.join(''),
    ]);
  });

  it.each([
    ['succeeds', true, 'Статус заказа обновлен'],
    ['fails', false, 'Ошибка при обновлении статуса'],
  ])('advancing an order that %s reports it; success reloads orders and figures', async (_case, succeeds, text) => {
    vi.mocked(orders.getOrders).mockResolvedValue([order('ord-7', 'pending', { station_id: 'st-02' })]);
    if (succeeds) vi.mocked(orders.updateOrderStatus).mockResolvedValue(order('ord-7', 'confirmed'));
    else vi.mocked(orders.updateOrderStatus).mockRejectedValue(new Error('409'));
    renderBar();
    await openTab(/Заказы/);
    await screen.findByText('st-02');
    // The orders are polled every 10 s, and a slow machine may take that long between the counts;
    // polls pause while the console is out of focus, the reloads after a change do not.
    focusManager.setFocused(false);
    onTestFinished(() => focusManager.setFocused(undefined));
    const loads = [vi.mocked(orders.getOrders).mock.calls.length, vi.mocked(orders.getTodayStats).mock.calls.length];
    await user.click(within(row('st-02')).getByRole('button', { name: 'Подтвержден' }));
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(orders.updateOrderStatus).toHaveBeenCalledWith(
      'ord-7',
      'confirmed',
      localStorage.getItem(TOKEN_STORAGE_KEY),
      TENANT,
    );
    const reloaded = succeeds ? 1 : 0;
    await waitFor(() =>
      expect([
        vi.mocked(orders.getOrders).mock.calls.length,
        vi.mocked(orders.getTodayStats).mock.calls.length,
      ]).toEqual(loads.map((n) => n + reloaded)),
    );
  });

  it('an order without its list of lines, or with a line that is no record, shows the lines it has; the table stands', async () => {
    const withNullLine = order('ord-8', 'pending');
    vi.mocked(orders.getOrders).mockResolvedValue([
      { ...order('ord-7', 'pending'), items: undefined },
      { ...withNullLine, items: [null, withNullLine.items[1]] },
      order('ord-9', 'pending'),
    ] as unknown as Order[]);
    renderBar();
    await openTab(/Заказы/);
    await screen.findByText('#9');
    expect([cellsOf('#7')[2], cellsOf('#8')[2], cellsOf('#9')[2]]).toEqual(['', 'Вода x1', 'Кола x2, Вода x1']);
  });

  it('cancelling asks "Отменить заказ?" and sends cancelled on "Да"', async () => {
    vi.mocked(orders.getOrders).mockResolvedValue([order('ord-7', 'pending')]);
    vi.mocked(orders.updateOrderStatus).mockResolvedValue(order('ord-7', 'cancelled'));
    renderBar();
    await openTab(/Заказы/);
    await user.click(await screen.findByRole('button', { name: 'Отменить' }));
    expect(await screen.findByText('Отменить заказ?')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Да' }));
    await waitFor(() =>
      expect(orders.updateOrderStatus).toHaveBeenCalledWith('ord-7', 'cancelled', expect.any(String), TENANT),
    );
  });
});

describe('menu tab', () => {
  it('shows stock, category and status per item', async () => {
    renderBar();
    await screen.findByText('Кола');
    expect(cellsOf('Кола').slice(1, 6)).toEqual(['Кола', 'Напитки', `${(600).toLocaleString()} ₸`, '∞', 'Доступен']);
    expect(cellsOf('Вода').slice(4, 6)).toEqual(['0', 'Недоступен']);
    expect(cellsOf('Сироп')[2]).toBe('-');
  });

  it('an item whose price is missing or null shows "—" for it; the rest of its row and the table stand', async () => {
    const priceless: Partial<bar.BarItem> = { ...ITEMS[0], id: 'it-juice', name: 'Сок' };
    delete priceless.price;
    vi.mocked(bar.getItems).mockResolvedValue([
      ...ITEMS,
      priceless,
      { ...ITEMS[0], id: 'it-milk', name: 'Молоко', price: null },
    ] as unknown as bar.BarItem[]);
    renderBar();
    await screen.findByText('Сок');
    expect(cellsOf('Сок').slice(1, 6)).toEqual(['Сок', 'Напитки', '—', '∞', 'Доступен']);
    expect(cellsOf('Молоко')[3]).toBe('—');
    expect(cellsOf('Кола')[3]).toBe(`${(600).toLocaleString()} ₸`);
  });

  it('the category select offers the active categories only, an icon-less one as a blank and its name', async () => {
    renderBar();
    await screen.findByText('Кола');
    await user.click(screen.getByRole('button', { name: /Добавить товар/ }));
    await user.click(within(dialog()).getByRole('combobox'));
    const options = await screen.findAllByRole('option');
    expect(options.map((option) => option.getAttribute('aria-label') ?? option.textContent)).toEqual([
      '🥤 Напитки',
      ' Снеки',
    ]);
  });

  it('a form that fails its rules sends nothing and names each missing field', async () => {
    renderBar();
    await screen.findByText('Кола');
    await user.click(screen.getByRole('button', { name: /Добавить товар/ }));
    await user.click(within(dialog()).getByRole('button', { name: 'Создать' }));
    for (const text of ['Выберите категорию', 'Введите название', 'Введите цену']) {
      expect(await within(dialog()).findByText(text, { selector: '.ant-form-item-explain-error' })).toBeInTheDocument();
    }
    expect(bar.createItem).not.toHaveBeenCalled();
  });

  it('creating sends only the filled fields; a failure keeps the dialog and its values, a retry succeeds and closes it', async () => {
    vi.mocked(bar.createItem).mockRejectedValueOnce(new Error('500')).mockResolvedValueOnce(ITEMS[0]);
    renderBar();
    await screen.findByText('Кола');
    await user.click(screen.getByRole('button', { name: /Добавить товар/ }));
    await user.click(within(dialog()).getByRole('combobox'));
    await user.click(await screen.findByTitle('🥤 Напитки'));
    await user.type(within(dialog()).getByPlaceholderText('Coca-Cola 0.5л'), 'Спрайт');
    await user.type(within(dialog()).getByLabelText('Цена (₸)'), '550');
    await user.click(within(dialog()).getByRole('button', { name: 'Создать' }));
    expect(await screen.findByText('Ошибка при создании товара')).toBeInTheDocument();
    const sent = vi.mocked(bar.createItem).mock.calls[0];
    expect(Object.fromEntries(Object.entries(sent[0]).filter(([, value]) => value !== undefined))).toEqual({
      category_id: 'cat-drinks',
      name: 'Спрайт',
      price: 550,
      sort_order: 0,
    });
    expect(sent.slice(1)).toEqual([localStorage.getItem(TOKEN_STORAGE_KEY), TENANT]);
    expect(within(dialog()).getByPlaceholderText('Coca-Cola 0.5л')).toHaveValue('Спрайт');

    const itemLoads = vi.mocked(bar.getItems).mock.calls.length;
    const categoryLoads = vi.mocked(bar.getCategories).mock.calls.length;
    await user.click(within(dialog()).getByRole('button', { name: 'Создать' }));
    expect(await screen.findByText('Товар создан')).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    await waitFor(() => expect(bar.getItems).toHaveBeenCalledTimes(itemLoads + 1));
    expect(bar.getCategories).toHaveBeenCalledTimes(categoryLoads);
  });

  it('editing sends every field the row holds, the switch included, and a cleared stock as null', async () => {
    vi.mocked(bar.updateItem).mockResolvedValue(ITEMS[2]);
    renderBar();
    await screen.findByText('Чай');
    await user.click(within(row('Чай')).getAllByRole('button')[0]);
    expect(within(dialog()).getByText('Редактировать товар')).toBeInTheDocument();
    // The inactive category is not offered, so the select shows its bare id.
    expect(within(dialog()).getByText('cat-old')).toBeInTheDocument();
    await user.clear(within(dialog()).getByPlaceholderText('Пусто = неограничено'));
    await user.click(within(dialog()).getByRole('switch'));
    await user.click(within(dialog()).getByRole('button', { name: 'Сохранить' }));
    expect(await screen.findByText('Товар обновлен')).toBeInTheDocument();
    expect(bar.updateItem).toHaveBeenCalledWith(
      'it-tea',
      {
        category_id: 'cat-old',
        name: 'Чай',
        description: undefined,
        price: 1250,
        stock_quantity: null,
        image_url: undefined,
        sort_order: 0,
        is_available: false,
      },
      expect.any(String),
      TENANT,
    );
    // Opening "new" afterwards starts empty, without the switch.
    await user.click(screen.getByRole('button', { name: /Добавить товар/ }));
    expect(within(dialog()).getByText('Новый товар')).toBeInTheDocument();
    expect(within(dialog()).getByPlaceholderText('Coca-Cola 0.5л')).toHaveValue('');
    expect(within(dialog()).queryByRole('switch')).toBeNull();
  });

  it.each([
    ['succeeds', true, 'Товар удален'],
    ['fails', false, 'Ошибка при удалении товара'],
  ])('deleting an item that %s asks first and reports it', async (_case, succeeds, text) => {
    if (succeeds) vi.mocked(bar.deleteItem).mockResolvedValue();
    else vi.mocked(bar.deleteItem).mockRejectedValue(new Error('404'));
    renderBar();
    await screen.findByText('Вода');
    await user.click(within(row('Вода')).getAllByRole('button')[1]);
    await screen.findByText('Удалить товар?');
    await user.click(screen.getByRole('button', { name: 'Да' }));
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(bar.deleteItem).toHaveBeenCalledWith('it-water', expect.any(String), TENANT);
  });
});

describe('categories tab', () => {
  it('shows the icon only when there is one, the count badge also at 0, and the status tag', async () => {
    renderBar();
    await openTab(/Категории/);
    await screen.findByText('Снеки');
    expect(cellsOf('Снеки').slice(0, 4)).toEqual(['Снеки', '0', '2', 'Активна']);
    expect(cellsOf('Архив').slice(0, 4)).toEqual(['📦Архив', '1', '3', 'Неактивна']);
  });

  it.each([
    ['created', 'create', 'Категория создана'],
    ['not created', 'create-fail', 'Ошибка при создании категории'],
    ['updated', 'update', 'Категория обновлена'],
    ['not updated', 'update-fail', 'Ошибка при обновлении категории'],
  ])(
    'a category %s shows its toast; only a success closes the dialog and reloads the categories',
    async (_case, kind, text) => {
      const fails = kind.endsWith('fail');
      const call = kind.startsWith('create') ? bar.createCategory : bar.updateCategory;
      if (fails) vi.mocked(call).mockRejectedValue(new Error('422'));
      else vi.mocked(call).mockResolvedValue(CATEGORIES[0]);
      renderBar();
      await openTab(/Категории/);
      await screen.findByText('Снеки');
      const categoryLoads = vi.mocked(bar.getCategories).mock.calls.length;
      if (kind.startsWith('create')) {
        await user.click(screen.getByRole('button', { name: /Добавить категорию/ }));
        await user.type(within(dialog()).getByPlaceholderText('Например: Напитки, Снеки'), 'Десерты');
        await user.click(within(dialog()).getByRole('button', { name: 'Создать' }));
      } else {
        await user.click(within(row('Снеки')).getAllByRole('button')[0]);
        await user.type(within(dialog()).getByPlaceholderText('🥤'), '🍿');
        await user.click(within(dialog()).getByRole('button', { name: 'Сохранить' }));
      }
      expect(await screen.findByText(text)).toBeInTheDocument();
      if (kind === 'update') {
        expect(bar.updateCategory).toHaveBeenCalledWith(
          'cat-snacks',
          { name: 'Снеки', description: undefined, icon: '🍿', sort_order: 2, is_active: true },
          expect.any(String),
          TENANT,
        );
      }
      if (fails) {
        expect(dialog()).toBeVisible();
        expect(bar.getCategories).toHaveBeenCalledTimes(categoryLoads);
      } else {
        await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
        await waitFor(() => expect(bar.getCategories).toHaveBeenCalledTimes(categoryLoads + 1));
      }
    },
  );

  it('deleting a category asks "Удалить категорию?" and reports a failure', async () => {
    vi.mocked(bar.deleteCategory).mockRejectedValue(new Error('409'));
    renderBar();
    await openTab(/Категории/);
    await screen.findByText('Снеки');
    await user.click(within(row('Архив')).getAllByRole('button')[1]);
    await screen.findByText('Удалить категорию?');
    await user.click(screen.getByRole('button', { name: 'Да' }));
    expect(await screen.findByText('Ошибка при удалении категории')).toBeInTheDocument();
    expect(bar.deleteCategory).toHaveBeenCalledWith('cat-old', expect.any(String), TENANT);
  });
});

describe('dialog fields', () => {
  it.each([
    [
      'the category dialog',
      [/Меню/, /Добавить товар/],
      [/Категории/, 'Снеки'],
      ['Название', 'Описание', 'Иконка (emoji)', 'Порядок', 'Активна'],
    ],
    [
      'the item dialog',
      [/Категории/, /Добавить категорию/],
      [/Меню/, 'Чай'],
      ['Категория', 'Название', 'Описание', 'Цена (₸)', 'Количество на складе', 'URL картинки', 'Порядок', 'Доступен'],
    ],
  ] as const)(
    'the labels of %s reach its own fields after the other dialog has been opened and closed',
    async (_label, [otherTab, otherCreate], [tab, rowName], labels) => {
      renderBar();
      await screen.findByText('Кола');
      await openTab(otherTab);
      await user.click(screen.getByRole('button', { name: otherCreate }));
      await user.click(within(dialog()).getByRole('button', { name: 'Отмена' }));
      await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
      await openTab(tab);
      await user.click(within(row(rowName)).getAllByRole('button')[0]);
      await expectLabelsReachOwnFields(user, dialog(), [...labels]);
    },
  );
});
