import { StyleProvider } from '@ant-design/cssinjs';
import type * as TestingLibrary from '@testing-library/react';
import { act } from '@testing-library/react';
import { ConfigProvider } from 'antd';
import type { JSXElementConstructor, ReactElement, ReactNode } from 'react';
import { createRoot } from 'react-dom/client';
import { afterAll, vi } from 'vitest';
import { LibraryStyleCopies } from '../src/components/LibraryStyles';

// The component library works out its styles in the tests as on a page (its class names stay the
// same) but writes none of them into the document. jsdom matches every rule of every style sheet
// against each element whose style is asked for, and the testing library asks for the style of each
// element whose role or name it reads; the library writes a few hundred sheets and looks them all
// over again for each copy of a component that mounts. Inline styles and the console's own style sheets still apply.
// A test that asserts on the library's own rules draws its own style provider and so decides
// itself where the styles go.

type Wrapper = JSXElementConstructor<{ children: ReactNode }>;

function Unstyled({ children }: { children: ReactNode }) {
  return <StyleProvider mock="server">{children}</StyleProvider>;
}

function unstyled(Inner?: Wrapper): Wrapper {
  if (!Inner) return Unstyled;
  return function UnstyledAround({ children }) {
    return (
      <Unstyled>
        <Inner>{children}</Inner>
      </Unstyled>
    );
  };
}

vi.mock('@testing-library/react', async (importOriginal) => {
  const library = await importOriginal<typeof TestingLibrary>();
  const render = (ui: ReactElement, options?: TestingLibrary.RenderOptions) =>
    ui.type === StyleProvider
      ? library.render(ui, options)
      : library.render(ui, { ...options, wrapper: unstyled(options?.wrapper) });
  return { ...library, render: render as typeof library.render };
});

// Toasts, notices and confirmations opened through the library's own functions live in a root of
// their own, outside any test's tree.
ConfigProvider.config({ holderRender: (children) => <Unstyled>{children}</Unstyled> });

// As in the signed-in frame, a copy of each of the library's components that the pages draw holds
// its worked-out styles for the file, so that each is worked out once rather than in every test.
const holder = createRoot(document.createElement('div'));
act(() =>
  holder.render(
    <Unstyled>
      <LibraryStyleCopies />
    </Unstyled>,
  ),
);
afterAll(() => act(() => holder.unmount()));
