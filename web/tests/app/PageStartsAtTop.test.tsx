import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Link, MemoryRouter } from 'react-router-dom';
import { afterEach, expect, it, vi } from 'vitest';
import { PageStartsAtTop } from '../../src/components/layout/PageStartsAtTop';

afterEach(() => vi.restoreAllMocks());

it('another page opens at the top of the window; a filter of the same page keeps its place', async () => {
  const scrollTo = vi.spyOn(window, 'scrollTo');
  render(
    <MemoryRouter initialEntries={['/stations']} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
      <PageStartsAtTop />
      <Link to="/stations?status=pending">pending</Link>
      <Link to="/games">games</Link>
    </MemoryRouter>,
  );
  scrollTo.mockClear();

  await userEvent.click(screen.getByText('pending'));
  expect(scrollTo).not.toHaveBeenCalled();
  await userEvent.click(screen.getByText('games'));
  expect(scrollTo).toHaveBeenCalledTimes(1);
  expect(scrollTo).toHaveBeenCalledWith(0, 0);
});
