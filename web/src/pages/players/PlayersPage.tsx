import { PagePlaceholder } from '../../components/PagePlaceholder';

export default function PlayersPage() {
  return <PagePlaceholder titleKey="nav.players" />;
}
