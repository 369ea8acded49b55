import { Component, type ReactNode } from 'react';
import { ErrorPage } from './ErrorPage';
import { reloadPage } from '../shared/pageLocation';

interface ErrorBoundaryState {
  hasError: boolean;
  error: Error | null;
}

/** Shows the full-screen error page instead of the console once anything inside fails to render. */
export class ErrorBoundary extends Component<{ children: ReactNode }, ErrorBoundaryState> {
  state: ErrorBoundaryState = { hasError: false, error: null };

  static getDerivedStateFromError(error: Error): ErrorBoundaryState {
    return { hasError: true, error };
  }

  private readonly clearError = () => this.setState({ hasError: false, error: null });

  private readonly reload = () => {
    this.clearError();
    reloadPage();
  };

  render() {
    if (this.state.hasError) {
      return <ErrorPage onReload={this.reload} onRetry={this.clearError} />;
    }
    return this.props.children;
  }
}
