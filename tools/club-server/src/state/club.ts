import type { ClubState } from './records.ts';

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
