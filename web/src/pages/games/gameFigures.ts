import type { Game } from '../../services/games.service';

/** Whole hours of one game's play, halves rounded up. */
export const playHours = (game: Pick<Game, 'total_play_minutes'>) => Math.round(game.total_play_minutes / 60);

/** The three totals of the library; each game's hours are rounded before they are added. */
export function libraryTotals(games: Game[]) {
  return {
    activeGames: games.filter((game) => game.is_active).length,
    launches: games.reduce((sum, game) => sum + game.play_count, 0),
    hours: games.reduce((sum, game) => sum + playHours(game), 0),
  };
}
