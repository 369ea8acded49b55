import '../../src/styles/global.css';
import '../../src/shared/i18n';
import { ConfigProvider } from 'antd';
import { useEffect, useState } from 'react';
import { createRoot } from 'react-dom/client';
import { MemoryRouter } from 'react-router-dom';
import NotFoundPage from '../../src/pages/not-found/NotFoundPage';
import { websocketService } from '../../src/services/websocket.service';
import { neonTheme } from '../../src/shared/theme';
import { BaselineDashboard } from './BaselineDashboard';
import { BaselineGroups } from './BaselineGroups';
import { BaselineStations } from './BaselineStations';
import { storedSession } from './session';

// The bench's floor of the component library: the console's stations drawn with the same library
// primitives at their lightest, reached the way the console's pages are, by the address. Between
// them it shows the page the console's bench visits show there, so that leaving either page is
// measured into the same destination.
type View = 'idle' | 'dashboard' | 'stations' | 'groups';

const viewOf = (search: string) => (new URLSearchParams(search).get('view') ?? 'idle') as View;
const filterOf = (search: string) => new URLSearchParams(search).get('status') ?? '';

function go(query: Record<string, string>) {
  window.history.pushState(null, '', `?${new URLSearchParams(query)}`);
  window.dispatchEvent(new PopStateEvent('popstate'));
}

function BaselineApp() {
  const [search, setSearch] = useState(window.location.search);
  useEffect(() => {
    const follow = () => setSearch(window.location.search);
    window.addEventListener('popstate', follow);
    return () => window.removeEventListener('popstate', follow);
  }, []);
  const view = viewOf(search);
  const filter = filterOf(search);

  return (
    <div style={{ padding: 16 }}>
      <nav style={{ display: 'flex', gap: 16, marginBottom: 16 }}>
        {(['dashboard', 'stations', 'groups'] as const).map((target) => (
          <a
            key={target}
            href={`?view=${target}`}
            data-view={target}
            onClick={(event) => (event.preventDefault(), go({ view: target }))}
          >
            {target}
          </a>
        ))}
      </nav>
      {view === 'idle' && (
        <MemoryRouter>
          <NotFoundPage />
        </MemoryRouter>
      )}
      {view === 'dashboard' && <BaselineDashboard />}
      {view === 'groups' && <BaselineGroups />}
      {view === 'stations' && (
        <BaselineStations filter={filter} onFilter={(status) => go(status ? { view, status } : { view })} />
      )}
    </div>
  );
}

const { token, tenantId } = storedSession();
websocketService.connect(tenantId, token);
createRoot(document.getElementById('root')!).render(
  <ConfigProvider theme={neonTheme}>
    <BaselineApp />
  </ConfigProvider>,
);
