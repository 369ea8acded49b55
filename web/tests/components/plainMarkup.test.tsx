import { createCache, StyleProvider } from '@ant-design/cssinjs';
import { DeleteOutlined, DesktopOutlined, EditOutlined } from '@ant-design/icons';
import {
  DeleteOutlined as deleteIcon,
  DesktopOutlined as desktopIcon,
  EditOutlined as editIcon,
} from '@ant-design/icons-svg';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Badge, Button, ConfigProvider, Dropdown, Popconfirm, Progress, Space, Tag, Typography } from 'antd';
import type { ReactElement } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { ClickDropdown } from '../../src/components/plain/ClickDropdown';
import { ClickPopconfirm } from '../../src/components/plain/ClickPopconfirm';
import { HoverTooltips } from '../../src/components/plain/HoverTooltips';
import { iconMaskImage } from '../../src/components/plain/iconMask';
import { useLibraryLook, type LibraryLook } from '../../src/components/plain/libraryLook';
import { ButtonStyles, PlainLinkButton } from '../../src/components/plain/PlainButton';
import { PlainIcon } from '../../src/components/plain/PlainIcon';
import { ProgressStyles, SmallProgressBar } from '../../src/components/plain/PlainProgress';
import { PlainSpace, SpaceStyles } from '../../src/components/plain/PlainSpace';
import { PlainStyles } from '../../src/components/plain/PlainStyles';
import { PlainTag, TagStyles } from '../../src/components/plain/PlainTag';
import { PlainText, TextStyles } from '../../src/components/plain/PlainText';
import { statusDot, useDotLook, type DotLook } from '../../src/components/plain/StatusDot';
import { neonTheme } from '../../src/shared/theme';

const themed = (element: ReactElement) =>
  render(<ConfigProvider theme={neonTheme}>{element}</ConfigProvider>).container;

/** The same nodes with the same attributes, in whatever order the attributes were set. */
function expectSameMarkup(plain: ReactElement, library: ReactElement) {
  const [ours, theirs] = [themed(plain), themed(library)];
  expect(ours.isEqualNode(theirs), `${ours.innerHTML}\n  is not\n${theirs.innerHTML}`).toBe(true);
}

function DotLookOf({ found }: { found: (look: DotLook) => void }) {
  found(useDotLook());
  return null;
}

/** A plain copy drawn with the classes of the theme it is rendered in. */
function Looking({ draw }: { draw: (look: LibraryLook) => ReactElement }) {
  return draw(useLibraryLook());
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
    ['success', false],
    ['processing', true],
    ['default', false],
  ] as const)('statusDot %s draws what the status badge draws', (status, busy) => {
    let look: DotLook | undefined;
    themed(<DotLookOf found={(found) => (look = found)} />);
    const text = () => <span style={{ fontSize: 10 }}>Занят</span>;
    const ours = statusDot(look!, status, busy ? themed(text()).firstChild!.cloneNode(true) : undefined);
    const theirs = themed(<Badge status={status} text={busy ? text() : undefined} />).firstChild!;
    expect(ours.isEqualNode(theirs), `${ours.outerHTML}\n  is not\n${(theirs as Element).outerHTML}`).toBe(true);
  });

  const small = { fontSize: 11, display: 'inline-block', width: 30 };
  it.each<[string, (look: LibraryLook) => ReactElement, ReactElement]>([
    ['a text', (look) => <PlainText look={look}>PC-1</PlainText>, <Typography.Text>PC-1</Typography.Text>],
    [
      'a secondary text with a style',
      (look) => (
        <PlainText look={look} type="secondary" style={small}>
          CPU
        </PlainText>
      ),
      <Typography.Text type="secondary" style={small}>
        CPU
      </Typography.Text>,
    ],
    [
      'a strong text',
      (look) => (
        <PlainText look={look} strong>
          PC-1
        </PlainText>
      ),
      <Typography.Text strong>PC-1</Typography.Text>,
    ],
    ...(['success', 'processing', 'error', 'warning', 'default', 'gold', 'green', undefined] as const).map(
      (color): [string, (look: LibraryLook) => ReactElement, ReactElement] => [
        `a ${color ?? 'plain'} tag`,
        (look) => (
          <PlainTag look={look} color={color}>
            Online
          </PlainTag>
        ),
        <Tag color={color}>Online</Tag>,
      ],
    ),
    ...[-5, 0, 33.3, 80.5, 99.9, 100, 130].map(
      (percent): [string, (look: LibraryLook) => ReactElement, ReactElement] => [
        `a small bar at ${percent}%`,
        (look) => <SmallProgressBar look={look} percent={percent} strokeColor="#1890ff" />,
        <Progress percent={percent} size="small" showInfo={false} strokeColor="#1890ff" />,
      ],
    ),
    [
      'a space of the small gap, leaving out empty children',
      (look) => (
        <PlainSpace look={look}>
          <span>a</span>
          {false}
          {null}
          <span>b</span>
        </PlainSpace>
      ),
      <Space>
        <span>a</span>
        {false}
        {null}
        <span>b</span>
      </Space>,
    ],
    ...[0, 4].map((size): [string, (look: LibraryLook) => ReactElement, ReactElement] => [
      `a space of ${size}px`,
      (look) => (
        <PlainSpace look={look} size={size}>
          <span>a</span>
        </PlainSpace>
      ),
      <Space size={size}>
        <span>a</span>
      </Space>,
    ]),
    [
      'a link button with an icon and a text',
      (look) => (
        <PlainLinkButton look={look} icon={editIcon}>
          Изменить
        </PlainLinkButton>
      ),
      <Button type="link" icon={<EditOutlined />}>
        Изменить
      </Button>,
    ],
    [
      'a danger link button with only an icon',
      (look) => <PlainLinkButton look={look} icon={deleteIcon} danger />,
      <Button type="link" danger icon={<DeleteOutlined />} />,
    ],
  ])('%s draws what the library draws', (_label, draw, library) => {
    expectSameMarkup(<Looking draw={draw} />, library);
  });
});

// The plain copies are styled only by the library's rules, which only a copy of the library's own registers.
describe('styles of the plain copies', () => {
  it.each<[string, ReactElement, string[]]>([
    ['TextStyles', <TextStyles />, ['.ant-typography-secondary']],
    ['TagStyles', <TagStyles />, ['.ant-tag', '.ant-tag-success', '.ant-tag-error', '.ant-tag-gold', '.ant-tag-green']],
    ['ProgressStyles', <ProgressStyles />, ['.ant-progress-small', '.ant-progress-bg']],
    ['SpaceStyles', <SpaceStyles />, ['.ant-space-align-center', '.ant-space-gap-col-small']],
    ['ButtonStyles', <ButtonStyles />, ['.ant-btn-variant-link', '.ant-btn-color-dangerous', '.ant-btn-icon-only']],
    [
      'PlainStyles',
      <PlainStyles />,
      [
        '.ant-typography-secondary',
        '.ant-tag-gold',
        '.ant-progress-bg',
        '.ant-space-gap-col-small',
        '.ant-btn-variant-link',
        '.ant-badge-status-dot',
      ],
    ],
  ])('%s puts the rules of its copy into the page and shows nothing', (_label, styles, selectors) => {
    const head = document.createElement('div');
    const { container } = render(
      <StyleProvider cache={createCache()} container={head}>
        <ConfigProvider theme={neonTheme}>{styles}</ConfigProvider>
      </StyleProvider>,
    );
    const rules = [...head.querySelectorAll('style')].map((style) => style.textContent).join('\n');
    for (const selector of selectors) expect(rules).toContain(selector);
    expect(container.children.length).toBeGreaterThan(0);
    for (const shown of container.children) expect(shown).toHaveStyle({ display: 'none' });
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

describe('ClickDropdown', () => {
  const items = ['Restart', 'Shutdown', 'Lock'].map((label) => ({ key: label.toLowerCase(), label }));
  const shownMenu = () => document.querySelector('.ant-dropdown:not(.ant-dropdown-hidden)');
  const labelsOf = (menu: HTMLElement) =>
    [...menu.querySelectorAll('[role="menuitem"]')].map((item) => item.textContent);
  const clickedDropdown = (onClick: (key: string) => void) => (
    <ClickDropdown menu={{ items, onClick: ({ key }) => onClick(key) }}>
      <Button aria-label="More">…</Button>
    </ClickDropdown>
  );
  const libraryDropdown = (onClick: (key: string) => void) => (
    <Dropdown trigger={['click']} menu={{ items, onClick: ({ key }) => onClick(key) }}>
      <Button aria-label="More">…</Button>
    </Dropdown>
  );

  it("draws the library drop-down's button, and nothing else until it is clicked", () => {
    expectSameMarkup(
      clickedDropdown(() => {}),
      libraryDropdown(() => {}),
    );
    themed(clickedDropdown(() => {}));
    expect(document.querySelector('.ant-dropdown')).toBeNull();
  });

  // The same steps through the library's own drop-down and through the copy: the same outcomes.
  describe.each([
    ['the library drop-down', libraryDropdown],
    ['ClickDropdown', clickedDropdown],
  ])('as %s', (_label, dropdown) => {
    const user = userEvent.setup({ delay: null });
    const setUp = () => {
      const chosen = vi.fn();
      // Without motion a closed menu is hidden at once: jsdom ends no transition.
      themed(
        <ConfigProvider theme={{ token: { motion: false } }}>
          {dropdown(chosen)}
          <p>outside</p>
        </ConfigProvider>,
      );
      return { chosen, button: screen.getByRole('button', { name: 'More' }) };
    };

    it('a click opens the menu and marks its button; choosing closes it', async () => {
      const { chosen, button } = setUp();
      await user.click(button);
      expect(labelsOf(await screen.findByRole('menu'))).toEqual(['Restart', 'Shutdown', 'Lock']);
      expect(button).toHaveClass('ant-dropdown-trigger', 'ant-dropdown-open');
      await user.click(screen.getByText('Shutdown'));
      expect(chosen).toHaveBeenCalledWith('shutdown');
      await waitFor(() => expect(shownMenu()).toBeNull());
      expect(button).not.toHaveClass('ant-dropdown-open');
    });

    it.each([
      ['a second click on its button', (button: HTMLElement) => user.click(button)],
      ['a click outside', () => user.click(screen.getByText('outside'))],
    ])('%s closes the menu', async (_way, close) => {
      const { chosen, button } = setUp();
      await user.click(button);
      await screen.findByRole('menu');
      await close(button);
      await waitFor(() => expect(shownMenu()).toBeNull());
      expect(chosen).not.toHaveBeenCalled();
    });

    it('the keyboard opens the menu and goes into it; Escape closes it and gives the focus back', async () => {
      const { button } = setUp();
      button.focus();
      await user.keyboard('{Enter}');
      const menu = await screen.findByRole('menu');
      await user.keyboard('{Tab}');
      expect(menu).toHaveFocus();
      // The drop-down reads the key's code, which the user-event library leaves out for Escape.
      fireEvent.keyDown(menu, { key: 'Escape', keyCode: 27 });
      await waitFor(() => expect(shownMenu()).toBeNull());
      expect(button).toHaveFocus();
    });
  });
});

describe('ClickPopconfirm', () => {
  const shownQuestion = () => document.querySelector('.ant-popover:not(.ant-popover-hidden)');
  const asked = (onConfirm: () => void) => (
    <ClickPopconfirm title="Удалить?" okText="Да" cancelText="Нет" onConfirm={onConfirm}>
      <Button aria-label="delete" />
    </ClickPopconfirm>
  );
  const libraryAsked = (onConfirm: () => void) => (
    <Popconfirm title="Удалить?" okText="Да" cancelText="Нет" onConfirm={onConfirm}>
      <Button aria-label="delete" />
    </Popconfirm>
  );

  it('mounts nothing until its button is clicked', () => {
    themed(asked(() => {}));
    expect(screen.getByRole('button', { name: 'delete' })).not.toHaveAttribute('aria-describedby');
    expect(document.querySelector('.ant-popover')).toBeNull();
  });

  // The same steps through the library's own pop-up confirmation and through the copy: the same outcomes.
  describe.each([
    ['the library pop-up confirmation', libraryAsked],
    ['ClickPopconfirm', asked],
  ])('as %s', (_label, confirmation) => {
    const user = userEvent.setup({ delay: null });
    const setUp = () => {
      const confirmed = vi.fn();
      themed(
        <ConfigProvider theme={{ token: { motion: false } }}>
          {confirmation(confirmed)}
          <p>outside</p>
        </ConfigProvider>,
      );
      return { confirmed, button: screen.getByRole('button', { name: 'delete' }) };
    };

    it('a click asks, describing its button; "Да" confirms and closes', async () => {
      const { confirmed, button } = setUp();
      await user.click(button);
      await screen.findByText('Удалить?');
      expect(shownQuestion()).not.toBeNull();
      expect(button).toHaveClass('ant-popover-open');
      expect(document.getElementById(button.getAttribute('aria-describedby')!)).toHaveTextContent('Удалить?');
      await user.click(screen.getByRole('button', { name: 'Да' }));
      expect(confirmed).toHaveBeenCalledOnce();
      await waitFor(() => expect(shownQuestion()).toBeNull());
      expect(button).not.toHaveClass('ant-popover-open');
    });

    it.each([
      ['"Нет"', () => user.click(screen.getByRole('button', { name: 'Нет' }))],
      ['a second click on its button', () => user.click(screen.getByRole('button', { name: 'delete' }))],
      ['a click outside', () => user.click(screen.getByText('outside'))],
    ])('%s closes it without confirming', async (_way, close) => {
      const { confirmed, button } = setUp();
      await user.click(button);
      await screen.findByText('Удалить?');
      await close();
      await waitFor(() => expect(shownQuestion()).toBeNull());
      expect(confirmed).not.toHaveBeenCalled();
    });
  });
});
