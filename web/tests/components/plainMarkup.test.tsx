import { DesktopOutlined } from '@ant-design/icons';
import { DesktopOutlined as desktopIcon } from '@ant-design/icons-svg';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Badge, ConfigProvider, type BadgeProps } from 'antd';
import type { ReactElement, ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { HoverTooltips } from '../../src/components/HoverTooltips';
import { iconMaskImage } from '../../src/components/iconMask';
import { PlainIcon } from '../../src/components/PlainIcon';
import { StatusDot, useDotLook } from '../../src/components/StatusDot';
import { neonTheme } from '../../src/shared/theme';

const themed = (element: ReactElement) =>
  render(<ConfigProvider theme={neonTheme}>{element}</ConfigProvider>).container;

/** The same nodes with the same attributes, in whatever order the attributes were set. */
function expectSameMarkup(plain: ReactElement, library: ReactElement) {
  const [ours, theirs] = [themed(plain), themed(library)];
  expect(ours.isEqualNode(theirs), `${ours.innerHTML}\n  is not\n${theirs.innerHTML}`).toBe(true);
}

function ThemedDot({ status, text }: { status: NonNullable<BadgeProps['status']>; text?: ReactNode }) {
  return <StatusDot look={useDotLook()} status={status} text={text} />;
}

// The plain copies must look exactly like the library's components, whatever a library update changes.
describe('plain markup of library components', () => {
  it('PlainIcon draws what the icon component draws', () => {
    const style = { fontSize: 24, color: '#52c41a' };
    expectSameMarkup(<PlainIcon icon={desktopIcon} style={style} />, <DesktopOutlined style={style} />);
  });

  it("iconMaskImage is the icon component's picture", () => {
    const [, uri] = /^url\("data:image\/svg\+xml,(.*)"\)$/.exec(iconMaskImage(desktopIcon))!;
    const mask = new DOMParser().parseFromString(decodeURIComponent(uri!), 'image/svg+xml').documentElement;
    const drawn = themed(<DesktopOutlined />).querySelector('svg')!;
    expect(mask.getAttribute('viewBox')).toBe(drawn.getAttribute('viewBox'));
    const shapes = (svg: Element) => [...svg.children].map((shape) => [shape.localName, shape.getAttribute('d')]);
    expect(shapes(mask)).toEqual(shapes(drawn));
  });

  it.each([
    ['success', undefined],
    ['processing', <span style={{ fontSize: 10 }}>Занят</span>],
    ['default', undefined],
  ] as const)('StatusDot %s draws what the status badge draws', (status, text) => {
    expectSameMarkup(<ThemedDot status={status} text={text} />, <Badge status={status} text={text} />);
  });
});

describe('HoverTooltips', () => {
  const shownTooltip = () => document.querySelector('.ant-tooltip:not(.ant-tooltip-hidden)');
  const describeTile = (titles: Record<string, string>) => (target: Element) => {
    const tile = target.closest<HTMLElement>('[data-tile]');
    const title = tile && titles[tile.dataset.tile!];
    return title ? { element: tile, title: <b>{title}</b> } : null;
  };
  function Floor({ titles }: { titles: Record<string, string> }) {
    return (
      <HoverTooltips describe={describeTile(titles)}>
        {Object.keys(titles).map((name) => (
          <div key={name} data-tile={name}>
            <span>{name}</span>
          </div>
        ))}
        <div data-testid="bare">no tooltip</div>
      </HoverTooltips>
    );
  }

  it("mounts nothing until the pointer comes; then shows the element's title and goes once closed", async () => {
    render(<Floor titles={{ 'PC-01': 'PC-01 is free', 'PC-02': 'PC-02 is busy' }} />);
    const tile = screen.getByText('PC-01').parentElement!;
    expect(document.querySelector('.ant-tooltip')).toBeNull();

    await userEvent.hover(screen.getByTestId('bare'));
    expect(document.querySelector('.ant-tooltip')).toBeNull();

    // The pointer lands on the tile's inner text: the tooltip is the tile's.
    await userEvent.hover(screen.getByText('PC-01'));
    expect((await screen.findByRole('tooltip')).textContent).toBe('PC-01 is free');
    expect(tile.getAttribute('aria-describedby')).toBe(screen.getByRole('tooltip').id);

    await userEvent.unhover(tile);
    await waitFor(() => expect(shownTooltip()).toBeNull());
    await waitFor(() => expect(document.querySelector('.ant-tooltip')).toBeNull());
    expect(tile.hasAttribute('aria-describedby')).toBe(false);

    await userEvent.hover(screen.getByText('PC-02'));
    expect((await screen.findByRole('tooltip')).textContent).toBe('PC-02 is busy');
  });

  it('an open tooltip follows its title on a new draw, and goes with its element', async () => {
    const { rerender } = render(<Floor titles={{ 'PC-01': 'PC-01 is free' }} />);
    await userEvent.hover(screen.getByText('PC-01'));
    expect((await screen.findByRole('tooltip')).textContent).toBe('PC-01 is free');

    rerender(<Floor titles={{ 'PC-01': 'PC-01 is busy' }} />);
    await waitFor(() => expect(screen.getByRole('tooltip').textContent).toBe('PC-01 is busy'));

    rerender(<Floor titles={{ 'PC-02': 'PC-02 is free' }} />);
    await waitFor(() => expect(document.querySelector('.ant-tooltip')).toBeNull());
  });
});
