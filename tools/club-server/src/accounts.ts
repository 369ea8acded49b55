// Prints the demo club's sign-in accounts, one a line: e-mail, password, role and what sets the
// account apart. The demo run shows them before the console opens.
import { STAFF_ROLES } from './state/records.ts';
import { DEMO_ACCOUNTS, type DemoAccount } from './state/seed.ts';

function note(account: DemoAccount): string {
  if (account.must_change_password) return 'asked for a new password at the first sign-in';
  if (!(STAFF_ROLES as readonly string[]).includes(account.role))
    return 'not staff: the console shows its not-authorized page';
  return '';
}

const FIELDS = ['email', 'password', 'role'] as const;
const widths = FIELDS.map((field) => Math.max(...DEMO_ACCOUNTS.map((account) => account[field].length)));

for (const account of DEMO_ACCOUNTS) {
  const remark = note(account);
  const columns = FIELDS.map((field, index) => account[field].padEnd(widths[index]));
  console.log(`  ${[...columns, remark && `(${remark})`].join('   ').trimEnd()}`);
}
