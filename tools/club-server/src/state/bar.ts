import { DEMO_TENANT_ID } from './records.ts';

/** The bar menu as stored; a category's item count is worked out when it is sent. */
export interface BarCategoryRecord {
  id: string;
  tenant_id: string;
  name: string;
  description?: string;
  icon?: string;
  sort_order: number;
  is_active: boolean;
}

export interface BarItemRecord {
  id: string;
  tenant_id: string;
  category_id: string;
  name: string;
  description?: string;
  price: number;
  image_url?: string;
  is_available: boolean;
  /** null: unlimited. */
  stock_quantity: number | null;
  sort_order: number;
}

export interface BarMenu {
  categories: BarCategoryRecord[];
  items: BarItemRecord[];
}

const category = (
  id: string,
  name: string,
  sortOrder: number,
  extra: Partial<BarCategoryRecord> = {},
): BarCategoryRecord => ({
  id,
  tenant_id: DEMO_TENANT_ID,
  name,
  ...extra,
  sort_order: sortOrder,
  is_active: extra.is_active ?? true,
});

const item = (
  id: string,
  categoryId: string,
  name: string,
  price: number,
  stock: number | null,
  sortOrder: number,
  extra: Partial<BarItemRecord> = {},
): BarItemRecord => ({
  id,
  tenant_id: DEMO_TENANT_ID,
  category_id: categoryId,
  name,
  ...extra,
  price,
  is_available: extra.is_available ?? true,
  stock_quantity: stock,
  sort_order: sortOrder,
});

// A picture that needs no file of its own.
const PIZZA_PICTURE =
  "data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='40' height='40'%3E%3Ccircle cx='20' cy='20' r='18' fill='%23e8590c'/%3E%3C/svg%3E";

/** The items the seeded orders name, plus one of every kind the bar page shows differently. */
export function seedBarMenu(): BarMenu {
  return {
    categories: [
      category('cat-drinks', 'Напитки', 1, { icon: '🥤', description: 'Холодные и горячие' }),
      category('cat-snacks', 'Снеки', 2, { icon: '🍿' }),
      category('cat-food', 'Еда', 3, { icon: '🍕' }),
      category('cat-seasonal', 'Сезонное', 4, { is_active: false }),
    ],
    items: [
      item('bar-energy', 'cat-drinks', 'Энергетик 0.45 л', 900, 24, 1),
      item('bar-cola', 'cat-drinks', 'Кола 0.5 л', 600, null, 2),
      item('bar-water', 'cat-drinks', 'Вода 0.5 л', 300, 0, 3, { is_available: false }),
      item('bar-coffee', 'cat-drinks', 'Американо', 800, null, 4, { description: 'Двойной эспрессо с водой' }),
      item('bar-chips', 'cat-snacks', 'Чипсы с паприкой', 700, 15, 1),
      item('bar-pizza', 'cat-food', 'Пицца Маргарита', 2900, null, 1, { image_url: PIZZA_PICTURE }),
      item('bar-mulled', 'cat-seasonal', 'Глинтвейн безалкогольный', 1200, 10, 1, { is_available: false }),
    ],
  };
}
