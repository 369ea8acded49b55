import { PagePlaceholder } from '../../components/PagePlaceholder';

export default function AnalyticsPage() {
  return <PagePlaceholder titleKey="nav.analytics" defaultTitle="Аналитика" />;
}
