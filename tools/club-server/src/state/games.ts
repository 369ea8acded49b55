import { DEMO_TENANT_ID } from './records.ts';

export interface Game {
  id: string;
  tenant_id: string;
  name: string;
  description?: string | null;
  genre?: string | null;
  publisher?: string | null;
  release_year?: number | null;
  image_url?: string | null;
  banner_url?: string | null;
  executable_path?: string | null;
  launch_args?: string | null;
  min_specs?: Record<string, unknown> | null;
  is_popular: boolean;
  is_new: boolean;
  is_active: boolean;
  sort_order: number;
  play_count: number;
  total_play_minutes: number;
}

type GameSeed = Pick<Game, 'id' | 'name'> & Partial<Game>;

export function gameRecord(seed: GameSeed): Game {
  return {
    tenant_id: DEMO_TENANT_ID,
    is_popular: false,
    is_new: false,
    is_active: true,
    sort_order: 0,
    play_count: 0,
    total_play_minutes: 0,
    ...seed,
  };
}

export function seedGames(): Game[] {
  return [
    gameRecord({
      id: 'gm-cs2',
      name: 'Counter-Strike 2',
      genre: 'FPS',
      publisher: 'Valve',
      release_year: 2023,
      image_url: 'https://cdn.zuno.club/games/cs2.jpg',
      executable_path: 'C:\\Games\\CS2\\cs2.exe',
      launch_args: '-fullscreen -high',
      min_specs: { ram_gb: 8 },
      is_popular: true,
      sort_order: 1,
      play_count: 1840,
      total_play_minutes: 96530,
    }),
    gameRecord({
      id: 'gm-dota2',
      name: 'Dota 2',
      genre: 'MOBA',
      publisher: 'Valve',
      release_year: 2013,
      is_popular: true,
      sort_order: 2,
      play_count: 1215,
      total_play_minutes: 72950,
    }),
    gameRecord({
      id: 'gm-pubg',
      name: 'PUBG: Battlegrounds',
      genre: 'Battle Royale',
      publisher: 'Krafton',
      release_year: 2017,
      sort_order: 3,
      play_count: 410,
      total_play_minutes: 18090,
    }),
    gameRecord({
      id: 'gm-valorant',
      name: 'Valorant',
      genre: 'FPS',
      publisher: 'Riot Games',
      release_year: 2020,
      is_new: true,
      sort_order: 4,
      play_count: 388,
      total_play_minutes: 12030,
    }),
    gameRecord({
      id: 'gm-forza',
      name: 'Forza Horizon 5',
      genre: 'Racing',
      release_year: 2021,
      sort_order: 5,
      play_count: 96,
      total_play_minutes: 4290,
    }),
    gameRecord({
      id: 'gm-minecraft',
      name: 'Minecraft',
      genre: 'Sandbox',
      publisher: 'Mojang',
      is_active: false,
      sort_order: 6,
      play_count: 52,
      total_play_minutes: 2610,
    }),
  ];
}
