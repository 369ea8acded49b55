// Apart from the queries, so that the frame (the push channel, the side menu) names these entries
// without loading the request module.
// The push channel writes the club's list and the floor under these very values, and the side menu
// reads the list: the values stay as they are. Members are built on their family's root, so
// marking the root stale marks every member.
const allDashboards = ['stations-dashboard'] as const;
const club = (tenantId?: string) => ['stations', tenantId] as const;

export const stationKeys = {
  /**
   * The club's whole list: the reservations page fetches it, the push channel writes it, the side
   * menu reads it. Its key begins the stations page's list of each status filter.
   */
  club,
  /** The stations page's list for one status filter ('' for all); no push writes it. */
  list: (tenantId: string | undefined, filter: string) => [...club(tenantId), filter] as const,
  /** Every club's dashboard floor, for marking them stale after a station command. */
  allDashboards,
  dashboard: (tenantId?: string) => [...allDashboards, tenantId] as const,
  /** One station's details; the station id alone tells them apart. */
  detail: (stationId: string | null) => ['station', stationId] as const,
  cashPicker: (tenantId?: string) => ['stations-for-cash', tenantId] as const,
};
