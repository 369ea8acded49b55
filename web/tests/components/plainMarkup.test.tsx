import { DesktopOutlined } from '@ant-design/icons';
import { DesktopOutlined as desktopIcon } from '@ant-design/icons-svg';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Badge, ConfigProvider, type BadgeProps } from 'antd';
import type { ReactElement, ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { LazyTooltip } from '../../src/components/LazyTooltip';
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

  it.each([
    ['success', undefined],
    ['processing', <span style={{ fontSize: 10 }}>Занят</span>],
    ['default', undefined],
  ] as const)('StatusDot %s draws what the status badge draws', (status, text) => {
    expectSameMarkup(<ThemedDot status={status} text={text} />, <Badge status={status} text={text} />);
  });
});

describe('LazyTooltip', () => {
  const shownTooltip = () => document.querySelector('.ant-tooltip:not(.ant-tooltip-hidden)');

  it('mounts nothing until the pointer comes; then shows the title, keeps the element and its handlers, and goes once closed', async () => {
    const entered: string[] = [];
    render(
      <LazyTooltip title={<b>PC-01 is free</b>}>
        <div data-testid="tile" onMouseEnter={() => entered.push('enter')} onMouseLeave={() => entered.push('leave')}>
          PC-01
        </div>
      </LazyTooltip>,
    );
    const tile = screen.getByTestId('tile');
    expect(document.querySelector('.ant-tooltip')).toBeNull();

    await userEvent.hover(tile);
    expect((await screen.findByRole('tooltip')).textContent).toBe('PC-01 is free');
    expect(tile.getAttribute('aria-describedby')).toBe(screen.getByRole('tooltip').id);
    expect(screen.getByTestId('tile')).toBe(tile);

    await userEvent.unhover(tile);
    await waitFor(() => expect(shownTooltip()).toBeNull());
    await waitFor(() => expect(document.querySelector('.ant-tooltip')).toBeNull());
    expect(tile.hasAttribute('aria-describedby')).toBe(false);
    expect(entered).toEqual(['enter', 'leave']);

    await userEvent.hover(tile);
    expect((await screen.findByRole('tooltip')).textContent).toBe('PC-01 is free');
  });
});
