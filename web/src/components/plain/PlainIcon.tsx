import type { AbstractNode, IconDefinition } from '@ant-design/icons-svg/lib/types';
import { createElement, type CSSProperties, type ReactElement } from 'react';

const drawn = new WeakMap<IconDefinition, ReactElement>();

function svgOf(definition: IconDefinition): ReactElement {
  let svg = drawn.get(definition);
  if (!svg) {
    // Outlined and filled icons are one tree of elements; two-tone ones are drawn in colours of the library's icon context.
    if (typeof definition.icon === 'function')
      throw new Error(`the two-tone icon ${definition.name} is not drawn plain`);
    const element = ({ tag, attrs, children = [] }: AbstractNode, key?: number): ReactElement =>
      createElement(tag, { key, ...attrs }, ...children.map(element));
    const { tag, attrs, children } = definition.icon;
    svg = element({
      tag,
      attrs: {
        ...attrs,
        'data-icon': definition.name,
        width: '1em',
        height: '1em',
        fill: 'currentColor',
        'aria-hidden': 'true',
      },
      children,
    });
    drawn.set(definition, svg);
  }
  return svg;
}

/**
 * The icon library's icon as the same markup, for icons drawn by the hundred: no hooks, and one
 * picture shared by every copy, so a copy costs one element to draw. The icon styles come with
 * the library's icons that the frame shows anyway.
 */
export function PlainIcon({ icon, style }: { icon: IconDefinition; style?: CSSProperties }) {
  return (
    <span role="img" aria-label={icon.name} className={`anticon anticon-${icon.name}`} style={style}>
      {svgOf(icon)}
    </span>
  );
}
