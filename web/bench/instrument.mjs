// Installed into every page before its own scripts run (Playwright's init script), so it must not
// close over anything: it records when the user acted, when pushed and fetched station lists
// arrived, every DOM change under #root with the moment the frame showing it was drawn, and the
// long tasks the browser reports. `settled` turns those into the time until the page has settled,
// and into the time until the frame that first showed what the step waits for was drawn.
export function instrument() {
  // The page has settled once nothing changed and no long task ran for this long.
  const QUIET_MS = 500;
  const DEADLINE_MS = 90_000;

  const bench = { longTasks: [], clicks: [], calls: [], messages: [], replies: [], watch: null };
  window.__bench = bench;
  const now = () => performance.now();

  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      bench.longTasks.push({ start: entry.startTime, end: entry.startTime + entry.duration });
  }).observe({ type: 'longtask', buffered: true });
  // Capturing on the window runs before any of the page's own handlers.
  window.addEventListener('click', () => bench.clicks.push(now()), true);

  const NativeWebSocket = window.WebSocket;
  window.WebSocket = class extends NativeWebSocket {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', () => bench.messages.push(now()));
    }
  };
  const open = XMLHttpRequest.prototype.open;
  XMLHttpRequest.prototype.open = function (method, url, ...rest) {
    if (/\/stations(\?|$)/.test(String(url))) this.addEventListener('load', () => bench.replies.push(now()));
    return open.call(this, method, url, ...rest);
  };

  const tiles = () => document.querySelectorAll('#root [data-testid="station-tile"]').length;
  const rows = () => [...document.querySelectorAll('#root .ant-table-tbody tr.ant-table-row')];
  const PREDICATES = {
    any: () => true,
    tiles: (count) => tiles() === count,
    rows: (count) => rows().length === count,
    firstRow: () => rows().length > 0,
    none: () => tiles() === 0 && rows().length === 0,
    page: (number) =>
      document.querySelector('#root .ant-pagination-item-active')?.getAttribute('title') === String(number) &&
      rows().length > 0,
    // The third cell of a row (after the tick box and the station) holds its status.
    status: (label) => rows().length > 0 && rows().every((row) => row.cells[2]?.textContent?.trim() === label),
  };

  // The button wave is a short-lived decoration added to a clicked button; it says nothing of the page.
  const isWave = (node) =>
    node instanceof Element &&
    (node.closest('.ant-wave') !== null ||
      (node.parentElement?.tagName === 'BUTTON' && node.tagName === 'DIV' && node.style.position === 'absolute'));
  const decorationOnly = (record) =>
    isWave(record.target) ||
    (record.type === 'childList' &&
      [...record.addedNodes, ...record.removedNodes].every(isWave) &&
      record.addedNodes.length + record.removedNodes.length > 0);

  /** Starts watching for the change after which the predicate holds; call it before the action. */
  bench.arm = (predicate, argument) => {
    bench.watch?.stop();
    const watch = { since: now(), changes: [], frames: [], shown: undefined };
    const observer = new MutationObserver((records) => {
      if (records.every(decorationOnly)) return;
      const at = now();
      watch.changes.push(at);
      if (watch.shown === undefined && PREDICATES[predicate](argument)) watch.shown = at;
      // The frame that shows the change has been drawn once a task after its animation frame runs.
      requestAnimationFrame(() => setTimeout(() => watch.frames.push({ change: at, end: now() })));
    });
    observer.observe(document.getElementById('root'), {
      subtree: true,
      childList: true,
      attributes: true,
      characterData: true,
    });
    watch.stop = () => observer.disconnect();
    bench.watch = watch;
  };

  /** Marks the start of an action the bench runs in the page itself. */
  bench.mark = () => bench.calls.push(now());

  const STARTS = { click: 'clicks', call: 'calls', message: 'messages', reply: 'replies' };

  /**
   * Resolves, once the predicate holds and the page has been quiet for QUIET_MS, with the time from
   * the action's start (its click, call, pushed message or fetched reply) until the last change was
   * drawn or the last long task ended, the time until the frame showing the change after which the
   * predicate first held was drawn, and the long-task time in that span.
   */
  bench.settled = (from, predicate, argument) =>
    new Promise((resolve, reject) => {
      const watch = bench.watch;
      const deadline = now() + DEADLINE_MS;
      const check = () => {
        const start = bench[STARTS[from]].find((at) => at >= watch.since);
        const at = now();
        if (start !== undefined && PREDICATES[predicate](argument)) {
          const changes = watch.changes.filter((change) => change >= start);
          const drawn = watch.frames.filter((frame) => frame.change >= start);
          const longTasks = bench.longTasks.filter((task) => task.end > start);
          const lastActivity = Math.max(start, ...changes, ...longTasks.map((task) => task.end));
          if (drawn.length === changes.length && at - lastActivity >= QUIET_MS) {
            const end = Math.max(start, ...drawn.map((frame) => frame.end), ...longTasks.map((task) => task.end));
            const longTaskMs = longTasks.reduce((sum, task) => sum + (task.end - task.start), 0);
            // A predicate that held before any change (nothing to draw) was shown from the start.
            const shown = drawn.find((frame) => frame.change === watch.shown)?.end ?? start;
            watch.stop();
            resolve({ ms: end - start, shownMs: shown - start, longTaskMs });
            return;
          }
        }
        if (at > deadline) {
          watch.stop();
          reject(
            new Error(`the page did not settle (${from} → ${predicate} ${argument ?? ''}) within ${DEADLINE_MS} ms`),
          );
          return;
        }
        setTimeout(check, 50);
      };
      check();
    });
}
