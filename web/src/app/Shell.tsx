import { Layout } from 'antd';
import { Suspense } from 'react';
import { Outlet } from 'react-router-dom';
import { LoadingBlock } from '../components/LoadingBlock';
import { AppHeader } from '../components/layout/AppHeader';
import { AppSider } from '../components/layout/AppSider';
import { PageStartsAtTop } from '../components/layout/PageStartsAtTop';

/** The signed-in frame: the side menu, and the header above the page of the current route. */
export function Shell() {
  return (
    <Layout style={{ minHeight: '100vh' }}>
      <PageStartsAtTop />
      <AppSider />
      <Layout>
        <AppHeader />
        <Layout.Content style={{ padding: 24 }}>
          <Suspense fallback={<LoadingBlock minHeight="40vh" />}>
            <Outlet />
          </Suspense>
        </Layout.Content>
      </Layout>
    </Layout>
  );
}
