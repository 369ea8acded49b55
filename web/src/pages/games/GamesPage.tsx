import { PagePlaceholder } from '../../components/PagePlaceholder';

export default function GamesPage() {
  return <PagePlaceholder titleKey="nav.games" defaultTitle="Игры" />;
}
