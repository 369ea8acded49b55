// Apart from the queries, so that the frame (the push channel, the side menu) names these entries
// without loading the request module.
// The push channel writes both entries whole under these very values: the values stay as they are.
export const reservationKeys = {
  club: (tenantId?: string) => ['reservations', tenantId] as const,
  dashboard: (tenantId?: string) => ['reservations-dashboard', tenantId] as const,
};
