import type { FormInstance } from 'antd';

/**
 * The form's values once its rules pass; undefined when one fails, after the form has shown the
 * field messages and the failure has gone to the developer console.
 */
export async function validatedFields<Values>(form: FormInstance<Values>): Promise<Values | undefined> {
  try {
    return await form.validateFields();
  } catch (error) {
    console.error('Validation failed:', error);
    return undefined;
  }
}
