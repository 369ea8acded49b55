/** An amount in the web view's own number format, then the tenge sign. */
export const formatMoney = (amount: number): string => `${amount.toLocaleString()} ₸`;
