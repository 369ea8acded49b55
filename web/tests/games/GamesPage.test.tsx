import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { genreMatches } from '../../src/pages/games/GameFormModal';
import GamesPage from '../../src/pages/games/GamesPage';
import { expectLabelsReachOwnFields } from '../pages/dialogFields';
import { renderSignedInPage, useRoutedApi } from '../pages/routedApi';

const routed = useRoutedApi();

const game = (id: string, name: string, extra: Record<string, unknown>) => ({
  id,
  name,
  is_popular: false,
  is_new: false,
  is_active: true,
  sort_order: 0,
  play_count: 0,
  total_play_minutes: 0,
  ...extra,
});

const CS2 = game('g1', 'Counter-Strike 2', {
  genre: 'FPS',
  publisher: 'Valve',
  release_year: 2023,
  image_url: 'https://cdn.example/cs2.jpg',
  description: null,
  min_specs: { ram_gb: 8 },
  is_popular: true,
  sort_order: 1,
  play_count: 1500,
  total_play_minutes: 90,
});
const GAMES = [
  CS2,
  game('g2', 'Dota 2', { genre: 'MOBA', is_new: true, play_count: 20, total_play_minutes: 29 }),
  game('g3', 'Minecraft', { is_active: false, play_count: 5, total_play_minutes: 30 }),
];
const POPULAR = ['A', 'B', 'C', 'D'].map((name, index) => ({
  id: `p${index}`,
  name,
  play_count: 100 - index,
  total_play_hours: 1.5,
}));
const GENRES = [
  { name: 'FPS', count: 1 },
  { name: 'Arcade', count: 2 },
];

const loadsOf = (path: string) =>
  routed.sent.filter((request) => request.method === 'GET' && request.path === path).length;
const rowOf = (name: string) => screen.getByText(name).closest('tr')!;
const shownDialog = () =>
  document.querySelector<HTMLElement>('.ant-modal-wrap:not([style*="display: none"]) .ant-modal:not(.ant-zoom-leave)');
const figure = (title: string) =>
  screen.getByText(title).closest('.ant-statistic')!.querySelector('.ant-statistic-content')!.textContent;

async function showPage(games: unknown[] = GAMES, popular: unknown[] = POPULAR, genres: unknown[] = GENRES) {
  routed.answer('GET /games', 200, games);
  routed.answer('GET /games/stats/popular', 200, popular);
  routed.answer('GET /games/genres', 200, genres);
  renderSignedInPage('/games', <GamesPage />);
  // Each list loads at once and again when the sign-in has been read.
  await waitFor(() => expect(loadsOf('/games')).toBe(2));
}

async function openDialog(button: HTMLElement) {
  await userEvent.click(button);
  await waitFor(() => expect(shownDialog()).not.toBeNull());
  return within(shownDialog()!);
}

describe('GamesPage', () => {
  it('totals count active games, and every game launch and rounded hour', async () => {
    await showPage();
    await screen.findByText('Dota 2');
    expect(figure('Всего игр')).toBe('2');
    expect(figure('Всего запусков')).toBe('1,525');
    // 90 min -> 2 h, 29 -> 0, 30 -> 1.
    expect(figure('Часов наиграно')).toBe('3ч');
    expect(routed.sent.find((request) => request.path === '/games')!.query).toBe('?include_inactive=true');
    expect(routed.sent.find((request) => request.path === '/games/stats/popular')!.query).toBe('?limit=5');
  });

  it('rows show the picture or a play icon, the publisher when known, marks and status', async () => {
    await showPage();
    await screen.findByText('Minecraft');
    const cs2 = rowOf('Counter-Strike 2');
    expect(cs2.querySelector('img')).toHaveAttribute('src', 'https://cdn.example/cs2.jpg');
    expect(cs2).toHaveTextContent('Valve');
    expect(cs2).toHaveTextContent('Популярная');
    expect(cs2).toHaveTextContent('2 ч');
    const minecraft = rowOf('Minecraft');
    expect(within(minecraft).getByRole('img', { name: 'play-circle' })).toBeInTheDocument();
    expect(minecraft.querySelectorAll('td')[0]).toHaveTextContent(/^Minecraft$/);
    expect(minecraft.querySelectorAll('td')[1]).toHaveTextContent(/^-$/);
    expect(minecraft).toHaveTextContent('Неактивна');
    expect(rowOf('Dota 2')).toHaveTextContent('Новинка');
    // Too wide for its column of the page, the table scrolls sideways in its card, its columns at
    // their natural widths.
    expect(cs2.closest('.ant-table')).toHaveClass('ant-table-scroll-horizontal');
    expect(cs2.closest('table')!.style.width).toBe('max-content');
  });

  it('lists the top games with their places, and the genres with their counts', async () => {
    await showPage();
    await screen.findByText('D');
    const avatars = [...document.querySelectorAll<HTMLElement>('.ant-list-item .ant-avatar')];
    expect(avatars.map((avatar) => [avatar.textContent, avatar.style.backgroundColor])).toEqual([
      ['1', 'rgb(250, 173, 20)'],
      ['2', 'rgb(250, 173, 20)'],
      ['3', 'rgb(250, 173, 20)'],
      ['4', 'rgb(217, 217, 217)'],
    ]);
    expect(screen.getAllByText('100 запусков • 1.5 ч')).toHaveLength(1);
    expect(screen.getByText('FPS (1)')).toBeInTheDocument();
    expect(screen.getByText('Arcade (2)')).toBeInTheDocument();
  });

  it('with nothing loaded shows "Нет данных", "Нет жанров" and totals of 0', async () => {
    await showPage([], [], []);
    expect(await screen.findByText('Нет данных')).toBeInTheDocument();
    expect(screen.getByText('Нет жанров')).toBeInTheDocument();
    expect(['Всего игр', 'Всего запусков', 'Часов наиграно'].map(figure)).toEqual(['0', '0', '0ч']);
  });

  it('a new game sends its name and order only, then reloads the games and genres but not the top list', async () => {
    await showPage();
    routed.answer('POST /games', 201, game('g9', 'Apex', {}));
    const dialog = await openDialog(screen.getByRole('button', { name: /Добавить игру/ }));
    expect(screen.getByText('Новая игра')).toBeInTheDocument();
    expect(dialog.queryByText('Активна')).toBeNull();
    await userEvent.click(dialog.getByRole('button', { name: 'Создать' }));
    expect(await dialog.findByText('Введите название')).toBeInTheDocument();
    expect(routed.changes()).toEqual([]);

    await userEvent.type(dialog.getByPlaceholderText('Counter-Strike 2'), 'Apex');
    await userEvent.click(dialog.getByRole('button', { name: 'Создать' }));
    expect(await screen.findByText('Игра добавлена')).toBeInTheDocument();
    expect(routed.changes()).toEqual([
      { method: 'POST', path: '/games', query: '', body: { name: 'Apex', sort_order: 0 } },
    ]);
    await waitFor(() => expect([loadsOf('/games'), loadsOf('/games/genres')]).toEqual([3, 3]));
    expect(loadsOf('/games/stats/popular')).toBe(2);
    await waitFor(() => expect(shownDialog()).toBeNull());
  });

  it('after the new-game dialog has been opened and closed, the labels of the edit dialog reach its own fields', async () => {
    await showPage();
    await screen.findByText('Counter-Strike 2');
    const created = await openDialog(screen.getByRole('button', { name: /Добавить игру/ }));
    await userEvent.click(created.getByRole('button', { name: 'Отмена' }));
    await waitFor(() => expect(shownDialog()).toBeNull());
    await openDialog(within(rowOf('Counter-Strike 2')).getByRole('img', { name: 'edit' }));
    await expectLabelsReachOwnFields(userEvent, shownDialog()!, [
      'Название',
      'Жанр',
      'Издатель',
      'Год выхода',
      'Описание',
      'URL обложки',
      'URL баннера',
      'Путь к .exe',
      'Аргументы запуска',
      'Популярная',
      'Новинка',
      'Порядок',
      'Активна',
    ]);
  });

  it("an unchanged edit sends the form's fields with their values, the game's own figures left out", async () => {
    await showPage();
    routed.answer('PUT /games/g1', 200, CS2);
    await screen.findByText('Counter-Strike 2');
    const dialog = await openDialog(within(rowOf('Counter-Strike 2')).getByRole('img', { name: 'edit' }));
    expect(screen.getByText('Редактировать игру')).toBeInTheDocument();
    await userEvent.click(dialog.getByRole('button', { name: 'Сохранить' }));
    expect(await screen.findByText('Игра обновлена')).toBeInTheDocument();
    expect(routed.changes()).toEqual([
      {
        method: 'PUT',
        path: '/games/g1',
        query: '',
        body: {
          name: 'Counter-Strike 2',
          description: null,
          genre: 'FPS',
          publisher: 'Valve',
          release_year: 2023,
          image_url: 'https://cdn.example/cs2.jpg',
          is_popular: true,
          is_new: false,
          sort_order: 1,
          is_active: true,
        },
      },
    ]);
  });

  it('an edit that empties a text and a number sends empty text and null', async () => {
    await showPage();
    routed.answer('PUT /games/g1', 200, CS2);
    await screen.findByText('Counter-Strike 2');
    const dialog = await openDialog(within(rowOf('Counter-Strike 2')).getByRole('img', { name: 'edit' }));
    await userEvent.clear(dialog.getByPlaceholderText('Valve'));
    await userEvent.clear(dialog.getByLabelText('Год выхода'));
    await userEvent.click(dialog.getByRole('button', { name: 'Сохранить' }));
    expect(await screen.findByText('Игра обновлена')).toBeInTheDocument();
    expect(routed.changes()[0].body).toMatchObject({ publisher: '', release_year: null });
  });

  it.each([
    ['adding', /Добавить игру/, 'POST /games', 'Ошибка при добавлении игры'],
    ['editing', 'edit', 'PUT /games/g1', 'Ошибка при обновлении игры'],
  ])('a refused save while %s keeps the dialog and its values', async (_label, opener, route, text) => {
    await showPage();
    await screen.findByText('Counter-Strike 2');
    routed.answer(route, 500, { detail: 'boom' });
    const button =
      typeof opener === 'string'
        ? within(rowOf('Counter-Strike 2')).getByRole('img', { name: opener })
        : screen.getByRole('button', { name: opener });
    const dialog = await openDialog(button);
    if (typeof opener !== 'string') await userEvent.type(dialog.getByPlaceholderText('Counter-Strike 2'), 'Apex');
    await userEvent.click(dialog.getByRole('button', { name: /Создать|Сохранить/ }));
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(shownDialog()).not.toBeNull();
    expect(dialog.getByPlaceholderText('Counter-Strike 2')).not.toHaveValue('');
  });

  it.each([
    ['succeeds', 204, 'Игра удалена', 3],
    ['fails', 500, 'Ошибка при удалении игры', 2],
  ])('deleting after "Да" %s', async (_label, status, text, loads) => {
    await showPage();
    await screen.findByText('Dota 2');
    routed.answer('DELETE /games/g2', status);
    await userEvent.click(within(rowOf('Dota 2')).getByRole('img', { name: 'delete' }));
    await userEvent.click(await screen.findByRole('button', { name: 'Да' }));
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(routed.changes()).toEqual([{ method: 'DELETE', path: '/games/g2', query: '', body: undefined }]);
    await waitFor(() => expect([loadsOf('/games'), loadsOf('/games/genres')]).toEqual([loads, loads]));
  });
});

describe('genre search', () => {
  it.each([
    ['rac', 'Racing', true],
    ['RAC', 'Racing', true],
    ['Гон', 'Racing', false],
    ['royale', 'Battle Royale', true],
    ['', 'FPS', true],
  ])('%j matches the genre %j: %s', (input, value, matches) => {
    expect(genreMatches(input, { value })).toBe(matches);
  });
});
