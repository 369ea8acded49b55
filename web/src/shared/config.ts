// The club server's addresses are fixed when the console is built.
import { consoleConfig, type ConsoleConfig } from './consoleConfig';

export type { ConsoleConfig };

export const config: ConsoleConfig = consoleConfig(import.meta.env);
