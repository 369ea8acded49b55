// Starts the stand-in club server the way its README says, on the port the built console talks to,
// with its test control on a free port; stops it with its whole process group.
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const REPO_ROOT = fileURLToPath(new URL('../../../', import.meta.url));
const START_TIMEOUT_MS = 60_000;
const STOP_GRACE_MS = 3_000;

/** The REST port the console is built with (config.apiBaseUrl's default). */
export const API_PORT = 8001;

function waitForListening(child, output) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(
      () => reject(new Error(`club server did not start within ${START_TIMEOUT_MS} ms:\n${output.text}`)),
      START_TIMEOUT_MS,
    );
    const check = () => {
      const api = /club server listening on (http:\/\/\S+)/.exec(output.text);
      const control = /test control listening on (http:\/\/\S+)/.exec(output.text);
      if (api && control) {
        clearTimeout(timer);
        resolve({ apiOrigin: api[1], controlOrigin: control[1] });
      }
    };
    child.stdout.on('data', check);
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(
        new Error(`club server exited with ${code} before listening (is port ${API_PORT} in use?):\n${output.text}`),
      );
    });
  });
}

export async function startClubServer() {
  const child = spawn(
    'npm',
    ['--prefix', `${REPO_ROOT}tools/club-server`, 'start', '--', '--port', String(API_PORT), '--control-port', '0'],
    { detached: true, stdio: ['ignore', 'pipe', 'pipe'] },
  );
  const output = { text: '' };
  const collect = (chunk) => (output.text += chunk.toString());
  child.stdout.on('data', collect);
  child.stderr.on('data', collect);
  const exited = new Promise((resolve) => child.once('exit', resolve));

  const stop = async () => {
    if (child.exitCode !== null || child.signalCode !== null) return;
    try {
      process.kill(-child.pid, 'SIGTERM');
    } catch {
      return;
    }
    const timer = setTimeout(() => {
      try {
        process.kill(-child.pid, 'SIGKILL');
      } catch {
        // already gone
      }
    }, STOP_GRACE_MS);
    await exited;
    clearTimeout(timer);
  };

  let origins;
  try {
    origins = await waitForListening(child, output);
  } catch (error) {
    await stop();
    throw error;
  }

  /** Calls one of the server's test levers, e.g. "/reset" or "/revoke". */
  const control = async (action, body = {}) => {
    const reply = await fetch(`${origins.controlOrigin}${action}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
      signal: AbortSignal.timeout(5_000),
    });
    if (!reply.ok) throw new Error(`control ${action} answered ${reply.status}`);
    return reply.json();
  };

  return { ...origins, control, stop };
}
