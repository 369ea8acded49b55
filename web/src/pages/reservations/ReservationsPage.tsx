import { PagePlaceholder } from '../../components/PagePlaceholder';

export default function ReservationsPage() {
  return <PagePlaceholder titleKey="nav.reservations" />;
}
