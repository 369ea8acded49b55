import { PagePlaceholder } from '../../components/PagePlaceholder';

export default function TariffsPage() {
  return <PagePlaceholder titleKey="nav.tariffs" />;
}
