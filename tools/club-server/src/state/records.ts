/**
 * Wire records, field for field as the console reads them, and the constants they share. Every state module
 * reads this one, so it imports none of them.
 */

/** The one club the seed and the test control fill. */
export const DEMO_TENANT_ID = 'zuno-arena';

export const STAFF_ROLES = ['club_admin', 'club_operator', 'club_manager'] as const;

export const STATION_STATUSES = ['online', 'offline', 'occupied', 'pending', 'suspended', 'maintenance'] as const;
export type StationStatus = (typeof STATION_STATUSES)[number];

export const COMMAND_TYPES = [
  'restart',
  'shutdown',
  'lock_screen',
  'unlock_screen',
  'show_message',
  'force_logout',
] as const;
export type CommandType = (typeof COMMAND_TYPES)[number];

export const ORDER_STATUSES = ['pending', 'confirmed', 'preparing', 'ready', 'delivered', 'cancelled'] as const;
export type OrderStatus = (typeof ORDER_STATUSES)[number];

export interface UserRecord {
  id: string;
  username: string;
  email: string;
  tenant_id: string;
  role: string;
  password: PasswordHash;
  must_change_password: boolean;
}

export interface PasswordHash {
  salt: string;
  hash: string;
}

export interface TokenPayload {
  sub: string;
  username: string;
  email: string;
  tenant_id: string;
  role: string;
  exp: number;
  iat: number;
}

export interface StationResponse {
  id: string;
  tenant_id: string;
  name: string;
  host: string;
  status: string;
  notes: string | null;
  config: Record<string, unknown> | null;
  created_at: string;
  updated_at: string;
  last_seen_at: string | null;
  group_id: string | null;
  hostname: string | null;
  os_info: string | null;
  hardware_id: string | null;
  client_version: string | null;
  cpu_usage: number | null;
  memory_usage: number | null;
  gpu_usage: number | null;
  current_game: string | null;
}

export interface SessionUpdate {
  id: string;
  station_id: string;
  user_id: string;
  status: string;
  start_time: string | null;
  end_time: string | null;
  amount_charged: number;
  tenant_id: string;
}

/** A play session as the stand-in keeps it: the pushed row and the tariff it is charged by. */
export interface PlaySession extends SessionUpdate {
  tariff_id: string;
  /** The tariff's price at the start: a later edit or deletion of the tariff does not reprice the session. */
  price_per_minute: number;
}

export interface ReservationUpdate {
  id: string;
  user_id: string;
  station_id: string | null;
  group_id: string | null;
  start_time: string | null;
  duration_minutes: number;
  status: string;
  tenant_id: string;
}

export interface OrderItem {
  id: string;
  bar_item_id: string;
  item_name: string;
  quantity: number;
  unit_price: number;
  subtotal: number;
}

export interface Order {
  id: string;
  tenant_id: string;
  user_id: string;
  station_id?: string;
  order_number: number;
  total_price: number;
  status: OrderStatus;
  notes?: string;
  items: OrderItem[];
  created_at: string;
  confirmed_at?: string;
  ready_at?: string;
  delivered_at?: string;
}
