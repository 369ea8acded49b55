import dayjs from 'dayjs';
import relativeTime from 'dayjs/plugin/relativeTime';
import { PagePlaceholder } from '../../components/PagePlaceholder';

// This page shows Russian relative times from the moment it is first loaded, whatever the UI language.
dayjs.extend(relativeTime);
dayjs.locale('ru');

export default function SessionsPage() {
  return <PagePlaceholder titleKey="nav.sessions" />;
}
