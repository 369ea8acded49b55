import { act, fireEvent, screen } from '@testing-library/react';
import { App as AntApp } from 'antd';
import { render } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useNavigate, type NavigateFunction } from 'react-router-dom';
import { describe, expect, it, vi } from 'vitest';
import { Shell } from '../../src/app/Shell';
import SettingsPage from '../../src/pages/settings/SettingsPage';
import { AuthProvider } from '../../src/shared/auth';

// The frame's content area is under test, not the menu and header around it.
vi.mock('../../src/components/layout/AppSider', () => ({ AppSider: () => null }));
vi.mock('../../src/components/layout/AppHeader', () => ({ AppHeader: () => null }));

/** A page whose script is still loading, until the test lets it finish. */
const loading = { done: false, resolve: () => {}, promise: Promise.resolve() };
loading.promise = new Promise<void>((resolve) => {
  loading.resolve = () => {
    loading.done = true;
    resolve();
  };
});
function SlowPage() {
  if (!loading.done) throw loading.promise;
  return <p>slow page</p>;
}

const router: { navigate?: NavigateFunction } = {};
function Navigator() {
  router.navigate = useNavigate();
  return null;
}

const selectedTab = () => screen.getByRole('tab', { selected: true }).textContent;

describe('Shell', () => {
  it('leaves a page at once for one still loading, so that coming back is a new visit', async () => {
    render(
      <AuthProvider>
        <MemoryRouter initialEntries={['/settings']} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
          <AntApp>
            <Navigator />
            <Routes>
              <Route path="/" element={<Shell />}>
                <Route path="settings" element={<SettingsPage />} />
                <Route path="analytics" element={<SlowPage />} />
              </Route>
            </Routes>
          </AntApp>
        </MemoryRouter>
      </AuthProvider>,
    );
    await screen.findByRole('button', { name: /Сохранить$/ });
    fireEvent.click(screen.getByRole('tab', { name: /О программе$/ }));
    expect(selectedTab()).toMatch(/О программе$/);

    // The router moves in a transition, which would keep the settings page on screen (and in
    // memory, tab and all) while the next page loads: the content area shows its spinner instead.
    await act(async () => void router.navigate!('/analytics'));
    expect(screen.queryByRole('button', { name: /Сохранить$/ })).toBeNull();
    expect(document.querySelector('.ant-spin')).not.toBeNull();

    await act(async () => void router.navigate!('/settings'));
    await screen.findByRole('button', { name: /Сохранить$/ });
    expect(selectedTab()).toMatch(/Общие$/);
    await act(async () => loading.resolve());
  });
});
