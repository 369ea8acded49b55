import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { ErrorBoundary } from '../../src/components/ErrorBoundary';
import { LocalizedConfigProvider } from '../../src/components/LocalizedConfigProvider';
import { reloadPage } from '../../src/shared/pageLocation';
import { quietRenderErrors } from '../quietRenderErrors';

vi.mock('../../src/shared/pageLocation', () => ({ reloadPage: vi.fn(), currentPath: () => '/', loadPageAt: vi.fn() }));

const failure = { active: false };

function Fragile() {
  if (failure.active) throw new Error('render failed');
  return <p>console content</p>;
}

const renderFragile = () =>
  render(
    <ErrorBoundary>
      <Fragile />
    </ErrorBoundary>,
  );

describe('ErrorBoundary', () => {
  quietRenderErrors();

  it('replaces a failing tree with the error page, inside or outside the theme provider', () => {
    failure.active = true;
    render(
      <ErrorBoundary>
        <LocalizedConfigProvider>
          <Fragile />
        </LocalizedConfigProvider>
      </ErrorBoundary>,
    );
    expect(screen.getByText('Произошла ошибка')).toBeInTheDocument();
    expect(screen.getByText('Что-то пошло не так. Попробуйте перезагрузить страницу.')).toBeInTheDocument();
    const buttons = screen.getAllByRole('button').map((button) => button.textContent);
    expect(buttons).toEqual(['Перезагрузить', 'Попробовать снова']);
    expect(screen.queryByText('console content')).toBeNull();
  });

  it('"Попробовать снова" renders the children again, and the error page returns while they keep failing', async () => {
    failure.active = true;
    renderFragile();
    await userEvent.click(screen.getByRole('button', { name: 'Попробовать снова' }));
    expect(screen.getByText('Произошла ошибка')).toBeInTheDocument();
    failure.active = false;
    await userEvent.click(screen.getByRole('button', { name: 'Попробовать снова' }));
    expect(screen.getByText('console content')).toBeInTheDocument();
    expect(reloadPage).not.toHaveBeenCalled();
  });

  it('"Перезагрузить" reloads the page', async () => {
    failure.active = true;
    renderFragile();
    await userEvent.click(screen.getByRole('button', { name: /Перезагрузить/ }));
    expect(reloadPage).toHaveBeenCalledTimes(1);
  });
});
