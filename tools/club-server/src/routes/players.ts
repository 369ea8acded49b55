import { randomUUID } from 'node:crypto';
import { HttpError, conflict, notFound, unprocessable } from '../http/errors.ts';
import { jsonObject, nullableNumber, nullableText, requiredNumber, requiredText } from '../http/fields.ts';
import { positiveInteger } from '../http/query.ts';
import { created, ok } from '../http/reply.ts';
import type { Club } from '../state/club.ts';
import type { BalanceTransaction, Player } from '../state/players.ts';
import { iso } from '../state/time.ts';
import { claimsOf, type ApiRoute, type RequestContext } from './context.ts';

const DEFAULT_PAGE_SIZE = 20;

export function playerRoutes(club: Club): ApiRoute[] {
  const playersOf = (context: RequestContext) =>
    club.state.players.filter((row) => row.tenant_id === claimsOf(context).tenant_id);
  const player = (context: RequestContext, id: string) =>
    playersOf(context).find((row) => row.id === id) ?? notFoundPlayer();
  const activeSessions = (target: Player) =>
    club.state.sessions.filter((row) => row.user_id === target.id && row.status === 'active').length;
  const listed = (target: Player) => ({
    id: target.id,
    username: target.username,
    created_at: target.created_at,
    balance: target.balance,
    active_sessions: activeSessions(target),
    total_sessions: target.total_sessions,
    total_playtime_minutes: target.total_playtime_minutes,
  });

  const record = (target: Player, type: string, amount: number, note: string | null): BalanceTransaction => {
    const transaction = {
      id: randomUUID(),
      tenant_id: target.tenant_id,
      player_id: target.id,
      type,
      amount,
      balance_before: target.balance,
      balance_after: target.balance + amount,
      note,
      created_at: iso(Date.now()),
    };
    target.balance = transaction.balance_after;
    club.state.transactions.push(transaction);
    return transaction;
  };

  return [
    {
      method: 'GET',
      path: '/players',
      access: 'tenant',
      handler: (context) => {
        const search = context.query.get('search')?.toLowerCase() ?? '';
        const rows = playersOf(context).filter((row) => row.username.toLowerCase().includes(search));
        const { page, size } = paging(context.query);
        return ok({ players: rows.slice((page - 1) * size, page * size).map(listed), total: rows.length });
      },
    },
    {
      method: 'POST',
      path: '/players',
      access: 'tenant',
      handler: async (context) => {
        const body = jsonObject(await context.readBody());
        const tenantId = claimsOf(context).tenant_id;
        const username = lengthChecked(requiredText(body, 'username'), 'username', 3);
        // The stand-in signs no players in, so the password is checked and not kept.
        lengthChecked(requiredText(body, 'password'), 'password', 4);
        const initialBalance = nullableNumber(body, 'initial_balance', 0) ?? 0;
        if (playersOf(context).some((row) => row.username.toLowerCase() === username.toLowerCase()))
          throw conflict('Username already exists');
        const target: Player = {
          id: randomUUID(),
          tenant_id: tenantId,
          username,
          full_name: nullableText(body, 'full_name') ?? null,
          phone: nullableText(body, 'phone') ?? null,
          email: nullableText(body, 'email') ?? null,
          created_at: iso(Date.now()),
          balance: 0,
          total_sessions: 0,
          total_playtime_minutes: 0,
          last_session_at: null,
        };
        club.state.players.push(target);
        if (initialBalance > 0) record(target, 'deposit', initialBalance, 'Начальный баланс');
        return created({ id: target.id, username, balance: target.balance, message: 'Player created' });
      },
    },
    {
      method: 'GET',
      path: '/players/:id',
      access: 'tenant',
      handler: (context, { id }) => {
        const target = player(context, id!);
        return ok({ ...listed(target), last_session_at: target.last_session_at });
      },
    },
    {
      method: 'POST',
      path: '/players/:id/balance',
      access: 'tenant',
      handler: async (context, { id }) => {
        const target = player(context, id!);
        const body = jsonObject(await context.readBody());
        const amount = requiredNumber(body, 'amount', -Number.MAX_VALUE);
        const note = nullableText(body, 'note') ?? null;
        if (amount === 0) throw unprocessable("Field 'amount' must not be 0");
        if (target.balance + amount < 0) throw new HttpError(400, 'Insufficient balance');
        const transaction = record(target, amount > 0 ? 'admin_deposit' : 'admin_withdraw', amount, note);
        return ok({
          transaction_id: transaction.id,
          type: transaction.type,
          amount,
          balance_before: transaction.balance_before,
          balance_after: transaction.balance_after,
        });
      },
    },
    {
      method: 'GET',
      path: '/players/:id/transactions',
      access: 'tenant',
      handler: (context, { id }) => {
        const target = player(context, id!);
        const rows = club.state.transactions.filter((row) => row.player_id === target.id).reverse();
        const { page, size } = paging(context.query);
        return ok({
          transactions: rows
            .slice((page - 1) * size, page * size)
            .map(({ tenant_id: _tenant, player_id: _player, ...row }) => row),
          total: rows.length,
        });
      },
    },
  ];
}

function paging(query: URLSearchParams): { page: number; size: number } {
  return { page: positiveInteger(query, 'page') ?? 1, size: positiveInteger(query, 'page_size') ?? DEFAULT_PAGE_SIZE };
}

function lengthChecked(value: string, key: string, minimum: number): string {
  if (value.length < minimum) throw unprocessable(`Field '${key}' must have at least ${minimum} characters`);
  return value;
}

function notFoundPlayer(): never {
  throw notFound('Player not found');
}
