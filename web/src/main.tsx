import './shared/i18n';
import './styles/global.css';
import { QueryClientProvider } from '@tanstack/react-query';
import { App as AntApp } from 'antd';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { BrowserRouter } from 'react-router-dom';
import { App } from './app/App';
import { askFrameDataEarly } from './app/askFrameDataEarly';
import { TrayServicesStatus } from './app/TrayServicesStatus';
import { ErrorBoundary } from './components/ErrorBoundary';
import { LocalizedConfigProvider } from './components/LocalizedConfigProvider';
import { AuthProvider } from './shared/auth';
import { queryClient } from './shared/queryClient';

askFrameDataEarly(queryClient);

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <ErrorBoundary>
      <LocalizedConfigProvider>
        <QueryClientProvider client={queryClient}>
          <AuthProvider>
            <BrowserRouter future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
              <AntApp>
                <App />
                <TrayServicesStatus />
              </AntApp>
            </BrowserRouter>
          </AuthProvider>
        </QueryClientProvider>
      </LocalizedConfigProvider>
    </ErrorBoundary>
  </StrictMode>,
);
