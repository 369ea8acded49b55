// Request modules pass the signed-in user's token and tenant explicitly; the shared client may
// still add the stored token on top.
export function buildHeaders(token?: string, tenantId?: string): Record<string, string> {
  const headers: Record<string, string> = {};
  if (token) headers.Authorization = `Bearer ${token}`;
  if (tenantId) headers['X-Tenant-Id'] = tenantId;
  return headers;
}
