import type { Color } from 'antd/es/color-picker';
import type { PCGroupCreateInput } from '../../services/pcgroups.service';

export interface GroupFormValues {
  name: string;
  description?: string | null;
  // Text while it still holds the group's loaded colour, a picker colour once one is picked.
  color?: string | Color | null;
  priority?: number | null;
}

/** The body of a save: all four keys, empty ones as null (priority as 0). */
export function groupBody(values: GroupFormValues): PCGroupCreateInput {
  const { color } = values;
  return {
    name: values.name,
    description: values.description || null,
    color: typeof color === 'string' ? color : (color?.toHexString() ?? null),
    priority: values.priority ?? 0,
  };
}
