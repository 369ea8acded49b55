import type { BarMenu } from './bar.ts';
import type { CashOperation } from './cash.ts';
import type { Game } from './games.ts';
import type { Membership } from './memberships.ts';
import type { PCGroup } from './pcgroups.ts';
import type { BalanceTransaction, Player } from './players.ts';
import type { Order, PlaySession, StationResponse, UserRecord } from './records.ts';
import type { Reservation } from './reservations.ts';
import type { Tariff, TariffTimeSlot } from './tariffs.ts';

/** Everything the stand-in holds; a reset makes all of it afresh from the seed. */
export interface ClubState {
  users: UserRecord[];
  stations: StationResponse[];
  pcGroups: PCGroup[];
  sessions: PlaySession[];
  reservations: Reservation[];
  orders: Order[];
  barMenu: BarMenu;
  cashOperations: CashOperation[];
  players: Player[];
  transactions: BalanceTransaction[];
  memberships: Membership[];
  tariffs: Tariff[];
  timeSlots: TariffTimeSlot[];
  games: Game[];
}

/** The in-memory club; every change is announced so the push channel can send it. */
export class Club {
  state: ClubState;
  private readonly listeners = new Set<() => void>();

  constructor(private readonly seed: () => ClubState) {
    this.state = seed();
  }

  onChange(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  changed(): void {
    for (const listener of this.listeners) listener();
  }

  reset(): void {
    this.state = this.seed();
    this.changed();
  }
}
