import { render } from '@testing-library/react';
import { App as AntApp } from 'antd';
import type { ReactElement } from 'react';
import { MemoryRouter, Route, Routes, useLocation, type MemoryRouterProps } from 'react-router-dom';
import { AuthProvider } from '../../src/shared/auth';

/** Shows where a page navigated to, with the navigation state it passed. */
function Destination() {
  const location = useLocation();
  return <p data-testid="destination">{`${location.pathname} ${JSON.stringify(location.state)}`}</p>;
}

/** Renders one page at its path inside the providers it relies on; other paths show where it went. */
export function renderPage(
  path: string,
  page: ReactElement,
  entry: NonNullable<MemoryRouterProps['initialEntries']>[number] = path,
) {
  return render(
    <AuthProvider>
      <MemoryRouter initialEntries={[entry]} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
        <AntApp>
          <Routes>
            <Route path={path} element={page} />
            <Route path="*" element={<Destination />} />
          </Routes>
        </AntApp>
      </MemoryRouter>
    </AuthProvider>,
  );
}
