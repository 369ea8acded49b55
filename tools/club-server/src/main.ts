import { parseOptions } from './options.ts';
import { startServer } from './server.ts';

async function main(): Promise<void> {
  let options;
  try {
    options = parseOptions(process.argv.slice(2), process.env);
  } catch (error) {
    console.error(`club-server: ${(error as Error).message}`);
    process.exit(2);
  }
  const server = await startServer(options);
  console.log(`club server listening on http://127.0.0.1:${server.port}`);
  if (server.controlPort !== undefined) console.log(`test control listening on http://127.0.0.1:${server.controlPort}`);
  const stop = () => void server.close().then(() => process.exit(0));
  process.once('SIGTERM', stop);
  process.once('SIGINT', stop);
}

main().catch((error: unknown) => {
  console.error(`club-server: ${(error as Error).message}`);
  process.exit(1);
});
