import { useAuth } from '../shared/auth';

export interface RoleGuard {
  allowed: boolean;
  roles: string[];
}

/** Whether the signed-in user holds one of the required roles; no required role lets any signed-in user in. */
export function useRoleGuard(requiredRoles: string | string[] = []): RoleGuard {
  const { isAuthenticated, roles } = useAuth();
  const required = typeof requiredRoles === 'string' ? [requiredRoles] : requiredRoles;
  const allowed = isAuthenticated && (required.length === 0 || roles.some((role) => required.includes(role)));
  return { allowed, roles };
}
