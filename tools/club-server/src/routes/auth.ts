import { randomBytes } from 'node:crypto';
import { CSRF_COOKIE } from '../auth/guard.ts';
import { hashPassword, passwordMatches } from '../auth/passwords.ts';
import type { TokenIssuer } from '../auth/tokens.ts';
import { HttpError, unprocessable } from '../http/errors.ts';
import { jsonObject, requiredText } from '../http/fields.ts';
import { ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import { claimsOf, type ApiRoute } from './context.ts';

const MIN_PASSWORD_LENGTH = 8;

export function authRoutes(club: Club, tokens: TokenIssuer): ApiRoute[] {
  const userByEmail = (email: string) =>
    club.state.users.find((user) => user.email.toLowerCase() === email.trim().toLowerCase());
  return [
    {
      method: 'POST',
      path: '/auth/login',
      access: 'public',
      handler: async ({ readBody }) => {
        const body = jsonObject(await readBody());
        const email = requiredText(body, 'email');
        const password = requiredText(body, 'password');
        const user = userByEmail(email);
        if (!user || !passwordMatches(password, user.password)) throw new HttpError(401, 'Incorrect email or password');
        const reply = {
          access_token: await tokens.issue(user),
          token_type: 'bearer',
          expires_in: tokens.lifetimeSeconds,
          must_change_password: user.must_change_password,
        };
        // Readable by the page on purpose: it echoes the value in X-CSRF-Token.
        const csrf = `${CSRF_COOKIE}=${randomBytes(32).toString('hex')}; Path=/; SameSite=Lax`;
        return ok(reply, { 'Set-Cookie': csrf });
      },
    },
    {
      method: 'POST',
      path: '/auth/change-password',
      access: 'user',
      handler: async (context) => {
        const body = jsonObject(await context.readBody());
        const current = requiredText(body, 'current_password');
        const next = requiredText(body, 'new_password');
        const user = club.state.users.find((candidate) => candidate.id === claimsOf(context).sub);
        if (!user) throw new HttpError(401, 'Could not validate credentials');
        if (!passwordMatches(current, user.password)) throw new HttpError(400, 'Current password is incorrect');
        if (next.length < MIN_PASSWORD_LENGTH)
          throw unprocessable(`New password must be at least ${MIN_PASSWORD_LENGTH} characters`);
        user.password = hashPassword(next);
        user.must_change_password = false;
        return ok({ success: true, message: 'Password changed successfully' });
      },
    },
  ];
}
