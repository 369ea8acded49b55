import { PagePlaceholder } from '../../components/PagePlaceholder';

export default function CashPage() {
  return <PagePlaceholder titleKey="nav.cash" />;
}
