import { PagePlaceholder } from '../../components/PagePlaceholder';

export default function PCGroupsPage() {
  return <PagePlaceholder titleKey="nav.pcGroups" />;
}
