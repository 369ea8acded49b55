import { invokeShellCommand } from '../../shared/bridge/core';

/** One of the club server's local services as the shell reports it. */
export interface ServiceStatus {
  name: string;
  display_name: string;
  status: string;
  running: boolean;
}

/** Started one after the other: the API needs its database, the web service needs the API. */
export const CLUB_SERVICES = ['ZUNOClubPostgreSQL', 'ZUNOClubAPI', 'ZUNOClubWeb'];

// Services report "started" before they accept connections; the next check waits for them.
const SERVICES_SETTLE_MS = 3000;

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** The three services' states, in the shell's order. */
export function queryClubServices(): Promise<ServiceStatus[]> {
  return invokeShellCommand<ServiceStatus[]>('get_all_services_status');
}

/** An empty list counts as not all running: the shell may simply not have answered. */
export function allServicesRunning(services: ServiceStatus[]): boolean {
  return services.length > 0 && services.every((service) => service.running);
}

/** Starts the three services one after the other, then gives them time to accept connections. */
export async function startClubServices(): Promise<void> {
  for (const serviceName of CLUB_SERVICES) {
    try {
      await invokeShellCommand('start_service', { serviceName });
    } catch {
      // A service that fails to start must not keep the others from starting.
    }
  }
  await wait(SERVICES_SETTLE_MS);
}
