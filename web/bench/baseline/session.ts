import { TOKEN_STORAGE_KEY } from '../../src/shared/api';
import { decodeToken } from '../../src/shared/auth/token';

/** The signed-in console's token and club, as the console stored them in this origin. */
export function storedSession(): { token: string; tenantId: string } {
  const token = localStorage.getItem(TOKEN_STORAGE_KEY) ?? '';
  return { token, tenantId: decodeToken(token)?.tenant_id ?? '' };
}
