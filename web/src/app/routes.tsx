import { lazy } from 'react';
import { Navigate, type RouteObject } from 'react-router-dom';
import { ProtectedRoute } from '../components/ProtectedRoute';
import { Shell } from './Shell';

// Every page is a script of its own, loaded the first time its route is shown.
const StartupPage = lazy(() => import('../pages/startup/StartupPage'));
const LoginPage = lazy(() => import('../pages/auth/LoginPage'));
const ChangePasswordPage = lazy(() => import('../pages/auth/ChangePasswordPage'));
const DashboardPage = lazy(() => import('../pages/dashboard/DashboardPage'));
const StationsPage = lazy(() => import('../pages/stations/StationsPage'));
const PCGroupsPage = lazy(() => import('../pages/pcgroups/PCGroupsPage'));
const PlayersPage = lazy(() => import('../pages/players/PlayersPage'));
const SessionsPage = lazy(() => import('../pages/sessions/SessionsPage'));
const ReservationsPage = lazy(() => import('../pages/reservations/ReservationsPage'));
const MembershipsPage = lazy(() => import('../pages/memberships/MembershipsPage'));
const CashPage = lazy(() => import('../pages/cash/CashPage'));
const TariffsPage = lazy(() => import('../pages/tariffs/TariffsPage'));
const BarMenuPage = lazy(() => import('../pages/bar/BarMenuPage'));
const GamesAdminPage = lazy(() => import('../pages/games/GamesPage'));
const SettingsPage = lazy(() => import('../pages/settings/SettingsPage'));
const AnalyticsPage = lazy(() => import('../pages/analytics/AnalyticsPage'));
const NewSessionPage = lazy(() => import('../pages/sessions/NewSessionPage'));
const NotFoundPage = lazy(() => import('../pages/not-found/NotFoundPage'));

const STAFF_ROLES = ['club_admin', 'club_operator', 'club_manager'];

export const PUBLIC_PATH_PREFIXES = ['/startup', '/login', '/change-password'];

export function isPublicPath(path: string): boolean {
  return PUBLIC_PATH_PREFIXES.some((prefix) => path.startsWith(prefix));
}

export const routes: RouteObject[] = [
  { path: '/startup', element: <StartupPage /> },
  { path: '/login', element: <LoginPage /> },
  { path: '/change-password', element: <ChangePasswordPage /> },
  {
    path: '/',
    element: (
      <ProtectedRoute roles={STAFF_ROLES}>
        <Shell />
      </ProtectedRoute>
    ),
    children: [
      { index: true, element: <DashboardPage /> },
      { path: 'stations', element: <StationsPage /> },
      { path: 'pc-groups', element: <PCGroupsPage /> },
      { path: 'players', element: <PlayersPage /> },
      { path: 'sessions', element: <SessionsPage /> },
      { path: 'sessions/new', element: <NewSessionPage /> },
      { path: 'stations/pending', element: <Navigate to="/stations?status=pending" replace /> },
      { path: 'reservations', element: <ReservationsPage /> },
      { path: 'memberships', element: <MembershipsPage /> },
      { path: 'cash', element: <CashPage /> },
      { path: 'tariffs', element: <TariffsPage /> },
      { path: 'bar', element: <BarMenuPage /> },
      { path: 'games', element: <GamesAdminPage /> },
      { path: 'settings', element: <SettingsPage /> },
      { path: 'analytics', element: <AnalyticsPage /> },
      { path: '*', element: <NotFoundPage /> },
    ],
  },
];
