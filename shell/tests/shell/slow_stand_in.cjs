// Preloaded into the node processes of a demo run: holds the stand-in club server back before it
// listens, as a slow machine would, so that a shell started before the server answers would meet
// the start-up page's failed health check.
if (process.argv[1]?.endsWith('/tools/club-server/src/main.ts')) {
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 5000);
}
