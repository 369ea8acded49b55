import { startTransition, useState } from 'react';
import { useSearchParams } from 'react-router-dom';

/**
 * The status filter, which lives in the address so that links, the pending redirect and the
 * history all set it. A filter chosen on the page shows at once: the router moves the address in a
 * transition, which also draws the rest of the frame and may take a while, and the choice stands
 * in for the address until that transition lands.
 */
export function useStatusFilter() {
  const [searchParams, setSearchParams] = useSearchParams();
  const [chosen, setChosen] = useState<string | null>(null);
  const filter = chosen ?? searchParams.get('status') ?? '';
  const setFilter = (status: string) => {
    setChosen(status);
    // One transition, so that the address arrives together with the choice giving way to it.
    startTransition(() => {
      setChosen(null);
      setSearchParams(status ? { status } : {});
    });
  };
  return [filter, setFilter] as const;
}
