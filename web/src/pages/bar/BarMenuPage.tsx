import { PagePlaceholder } from '../../components/PagePlaceholder';

export default function BarMenuPage() {
  return <PagePlaceholder titleKey="nav.bar" defaultTitle="Бар" />;
}
