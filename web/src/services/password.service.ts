import { request } from './request';

export interface PasswordChangeRequest {
  current_password: string;
  new_password: string;
}

/** The server's answer to a change it took: `success` says whether it made it, `message` why not. */
export interface PasswordChangeReply {
  success?: boolean;
  message?: string;
}

export function changePassword(passwords: PasswordChangeRequest, token?: string): Promise<PasswordChangeReply> {
  return request('POST', '/auth/change-password', { token, body: passwords, reply: 'object' });
}
