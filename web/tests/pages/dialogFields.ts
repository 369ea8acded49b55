import { within } from '@testing-library/react';
import type { UserEvent } from '@testing-library/user-event';
import { expect } from 'vitest';

/**
 * Each label of the dialog reaches a field of that dialog, and no other element of the page carries
 * that field's id. A label points at the first element of the page with its `for` id, so when a
 * hidden form elsewhere on the page uses the same id, the label (for the browser, a click and
 * assistive technology alike) names one of the two forms' fields wrongly. Switches are also clicked
 * through their label, as a user would, and must toggle.
 */
export async function expectLabelsReachOwnFields(
  user: Pick<UserEvent, 'click'>,
  dialog: HTMLElement,
  labels: string[],
) {
  const fields = within(dialog);
  for (const label of labels) {
    const field = fields.getByLabelText(label);
    expect(document.querySelectorAll(`[id="${field.id}"]`), `elements with the id of "${label}"`).toHaveLength(1);
    if (field.getAttribute('role') !== 'switch') continue;
    const checked = field.getAttribute('aria-checked');
    await user.click(fields.getByText(label, { selector: 'label' }));
    expect(field, label).toHaveAttribute('aria-checked', checked === 'true' ? 'false' : 'true');
  }
}
