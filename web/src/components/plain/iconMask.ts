import type { AbstractNode, IconDefinition } from '@ant-design/icons-svg/lib/types';

const escapeAttribute = (value: string) => value.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

function markup({ tag, attrs, children = [] }: AbstractNode): string {
  const attributes = Object.entries(attrs)
    .map(([name, value]) => ` ${name}="${escapeAttribute(String(value))}"`)
    .join('');
  return `<${tag}${attributes}>${children.map(markup).join('')}</${tag}>`;
}

/**
 * The icon library's icon as a CSS image, for a mask that paints it in the element's colour: an icon
 * drawn by the thousand then costs no elements of its own. Outlined and filled icons only (one colour).
 */
export function iconMaskImage(definition: IconDefinition): string {
  if (typeof definition.icon === 'function') throw new Error(`the two-tone icon ${definition.name} has no mask`);
  const { tag, attrs, children } = definition.icon;
  const svg = markup({ tag, attrs: { xmlns: 'http://www.w3.org/2000/svg', ...attrs }, children });
  return `url("data:image/svg+xml,${encodeURIComponent(svg)}")`;
}
