// Kept beside the token, so that a reload or a new start still asks for the new password first.
export const PASSWORD_CHANGE_DUE_KEY = 'zuno_club_password_change_due';

/** Sent when the server refuses a request until the password is changed. */
export const PASSWORD_CHANGE_DUE_EVENT = 'zuno:auth:password-change-due';

/** The server's word for a request refused until the password is changed. */
export const PASSWORD_CHANGE_REQUIRED_DETAIL = 'Password change required';

export function isPasswordChangeDue(): boolean {
  return localStorage.getItem(PASSWORD_CHANGE_DUE_KEY) !== null;
}

export function rememberPasswordChangeDue(due: boolean): void {
  if (due) localStorage.setItem(PASSWORD_CHANGE_DUE_KEY, 'true');
  else localStorage.removeItem(PASSWORD_CHANGE_DUE_KEY);
}
