import { Button } from 'antd';
import { useState, type CSSProperties, type ReactNode } from 'react';
import { neonButtonFill } from '../../components/visual/neonButtonFill';

const resting: CSSProperties = {
  ...neonButtonFill,
  height: 48,
  fontSize: 16,
  fontWeight: 600,
  boxShadow: '0 4px 15px rgba(0, 245, 255, 0.4)',
  transition: 'transform 0.2s, box-shadow 0.2s',
};

const raised: CSSProperties = {
  ...resting,
  transform: 'translateY(-2px)',
  boxShadow: '0 6px 20px rgba(0, 245, 255, 0.6)',
};

/** The full-width submit button of the sign-in and password-change forms; it rises under the pointer. */
export function SubmitButton({ loading, children }: { loading: boolean; children: ReactNode }) {
  const [hovered, setHovered] = useState(false);
  return (
    <Button
      type="primary"
      htmlType="submit"
      size="large"
      block
      loading={loading}
      style={hovered ? raised : resting}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
    >
      {children}
    </Button>
  );
}
