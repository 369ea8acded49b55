import { Layout } from 'antd';
import { Suspense } from 'react';
import { Outlet, useLocation } from 'react-router-dom';
import { LibraryStyles } from '../components/LibraryStyles';
import { LoadingBlock } from '../components/LoadingBlock';
import { AppHeader } from '../components/layout/AppHeader';
import { AppSider } from '../components/layout/AppSider';
import { PageStartsAtTop } from '../components/layout/PageStartsAtTop';
import { useSessionEnded } from '../shared/hooks/useSessionEnded';

/**
 * The page of the current route. The router moves in a transition, which keeps what a boundary
 * shows until the next page has loaded: the page left would stay on screen and mounted, and a quick
 * return to it would find its old state. A boundary of each path's own shows the spinner at once.
 * Only this part follows the address, so the menu and header are not drawn again for it.
 * Once the server has refused the sign-in, the console is on its way to the sign-in page: the page
 * would show its refused requests as an empty club, so the spinner stays until then.
 */
function RoutePage() {
  const { pathname } = useLocation();
  const sessionEnded = useSessionEnded();
  if (sessionEnded) return <LoadingBlock minHeight="40vh" />;
  return (
    <Suspense key={pathname} fallback={<LoadingBlock minHeight="40vh" />}>
      <Outlet />
    </Suspense>
  );
}

/**
 * The signed-in frame: the side menu, and the header above the page of the current route. It keeps
 * the library's styles of the pages' components while it lives.
 */
export function Shell() {
  return (
    <Layout style={{ minHeight: '100vh' }}>
      <LibraryStyles />
      <PageStartsAtTop />
      <AppSider />
      <Layout>
        <AppHeader />
        <Layout.Content style={{ padding: 24 }}>
          <RoutePage />
        </Layout.Content>
      </Layout>
    </Layout>
  );
}
