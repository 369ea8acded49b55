import { PagePlaceholder } from '../../components/PagePlaceholder';

export default function MembershipsPage() {
  return <PagePlaceholder titleKey="nav.memberships" />;
}
