import { Navigate } from 'react-router-dom';

// Until the service and health check is built, the start-up step goes straight on to sign-in.
export default function StartupPage() {
  return <Navigate to="/login" replace />;
}
