import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { admit } from './auth/guard.ts';
import { TokenIssuer } from './auth/tokens.ts';
import { controlHandler } from './control/control.ts';
import { readJsonBody } from './http/body.ts';
import { handleCors } from './http/cors.ts';
import { HttpError, notFound } from './http/errors.ts';
import { ok, send } from './http/reply.ts';
import { matchRoute } from './http/router.ts';
import { guarded, splitUrl } from './http/serve.ts';
import type { ServerOptions } from './options.ts';
import { PushChannel } from './push/channel.ts';
import { authRoutes } from './routes/auth.ts';
import { barRoutes } from './routes/bar.ts';
import { cashRoutes } from './routes/cash.ts';
import type { ApiRoute } from './routes/context.ts';
import { membershipRoutes } from './routes/memberships.ts';
import { tariffRoutes } from './routes/tariffs.ts';
import { gameRoutes } from './routes/games.ts';
import { orderRoutes } from './routes/orders.ts';
import { pcGroupRoutes } from './routes/pcgroups.ts';
import { playerRoutes } from './routes/players.ts';
import { reservationRoutes } from './routes/reservations.ts';
import { sessionRoutes } from './routes/sessions.ts';
import { stationRoutes } from './routes/stations.ts';
import { Club } from './state/club.ts';
import { seedClub } from './state/seed.ts';

export const API_BASE = '/api/v1';
const HOST = '127.0.0.1';

export interface RunningServer {
  port: number;
  controlPort: number | undefined;
  close(): Promise<void>;
}

export async function startServer(options: ServerOptions): Promise<RunningServer> {
  const club = new Club(() => seedClub());
  const tokens = new TokenIssuer(options.jwtSecret, options.tokenLifetimeSeconds);
  const channel = new PushChannel(club, tokens, options.pushIntervalMs);
  const routes = [
    ...authRoutes(club, tokens),
    ...stationRoutes(club),
    ...orderRoutes(club),
    ...pcGroupRoutes(club),
    ...sessionRoutes(club),
    ...barRoutes(club),
    ...cashRoutes(club),
    ...reservationRoutes(club),
    ...playerRoutes(club),
    ...membershipRoutes(club),
    ...tariffRoutes(club),
    ...gameRoutes(club),
  ];

  const api = createServer(guarded((req, res) => handleApi(req, res, routes, tokens, club)));
  api.on('upgrade', (req, socket, head) => void channel.handleUpgrade(req, socket, head));
  const control =
    options.controlPort === undefined ? undefined : createServer(controlHandler({ club, channel, tokens }));

  const servers = [api, control].filter((server): server is Server => server !== undefined);
  try {
    await listen(api, options.port);
    if (control) await listen(control, options.controlPort!);
  } catch (error) {
    channel.close();
    await Promise.all(servers.map(shutDown));
    throw error;
  }
  return {
    port: (api.address() as AddressInfo).port,
    controlPort: control && (control.address() as AddressInfo).port,
    close: async () => {
      channel.close();
      await Promise.all(servers.map(shutDown));
    },
  };
}

async function handleApi(
  req: IncomingMessage,
  res: ServerResponse,
  routes: ApiRoute[],
  tokens: TokenIssuer,
  club: Club,
): Promise<void> {
  if (handleCors(req, res)) return;
  const { path, query } = splitUrl(req.url);
  const method = req.method ?? 'GET';
  if (path === '/health') {
    if (method !== 'GET') throw new HttpError(405, 'Method Not Allowed');
    return send(res, ok({ status: 'ok' }));
  }
  if (!path.startsWith(`${API_BASE}/`)) throw notFound('Not Found');
  const match = matchRoute(routes, method, path.slice(API_BASE.length));
  // Paths that name no route are still behind the sign-in, so they reveal nothing to strangers.
  const access = typeof match === 'string' ? 'tenant' : match.route.access;
  const claims = await admit(req, access, tokens, club.state.users);
  if (match === 'no-path') throw notFound('Not Found');
  if (match === 'no-method') throw new HttpError(405, 'Method Not Allowed');
  send(res, await match.route.handler({ req, query, claims, readBody: () => readJsonBody(req) }, match.params));
}

function listen(server: Server, port: number): Promise<void> {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, HOST, () => {
      server.off('error', reject);
      resolve();
    });
  });
}

function shutDown(server: Server): Promise<void> {
  return new Promise((resolve) => {
    if (!server.listening) return resolve();
    server.close(() => resolve());
    server.closeAllConnections();
  });
}
