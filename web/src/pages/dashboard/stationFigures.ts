export interface StationFigures {
  total: number;
  online: number;
  offline: number;
  busy: number;
  free: number;
  pending: number;
  reservations: number;
}

type WithStatus = { status?: string };

/** Cached entries may hold anything the push channel or a failed load left there. */
export function asList<T>(value: unknown): T[] {
  return Array.isArray(value) ? (value as T[]) : [];
}

const countStatus = (rows: WithStatus[], status: string) => rows.filter((row) => row.status === status).length;

/** The figures of the floor; the reservation entry holds every pushed reservation, so only pending ones count. */
export function countStations(stations: unknown, reservations: unknown): StationFigures {
  const rows = asList<WithStatus>(stations);
  const online = countStatus(rows, 'online');
  return {
    total: rows.length,
    online,
    offline: countStatus(rows, 'offline'),
    busy: countStatus(rows, 'occupied'),
    free: online,
    pending: countStatus(rows, 'pending'),
    reservations: countStatus(asList<WithStatus>(reservations), 'pending'),
  };
}

/** Whether two sets of figures show the same: a fetch works them out anew from a fresh list. */
export function sameFigures(a: StationFigures, b: StationFigures): boolean {
  return (Object.keys(a) as (keyof StationFigures)[]).every((key) => a[key] === b[key]);
}

/** The offline alert needs strictly more than half of the floor offline. */
export function tooManyOffline({ offline, total }: StationFigures): boolean {
  return offline > 0 && offline > total / 2;
}
