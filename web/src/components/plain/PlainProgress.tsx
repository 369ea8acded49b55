import { Progress } from 'antd';
import type { CSSProperties } from 'react';
import { classes, type LibraryLook } from './libraryLook';

/** A bar of the library that nobody sees, for the library's progress styles: `PlainStyles` draws it. */
export function ProgressStyles() {
  return <Progress size="small" showInfo={false} style={{ display: 'none' }} />;
}

// The library's bounds of a percentage for the bar's length.
const bounded = (percent: number) => (!percent || percent < 0 ? 0 : Math.min(percent, 100));

interface SmallProgressBarProps {
  look: LibraryLook;
  percent: number;
  strokeColor: string;
}

/**
 * `<Progress percent size="small" showInfo={false} strokeColor>` of the library as the same markup,
 * for bars drawn by the hundred.
 */
export function SmallProgressBar({ look, percent, strokeColor }: SmallProgressBarProps) {
  const prefix = look.prefixOf('progress');
  const whole = Number.parseInt(String(percent), 10);
  const length = bounded(percent);
  const bar = {
    width: `${length}%`,
    height: 6,
    '--progress-line-stroke-color': strokeColor,
    background: strokeColor,
    '--progress-percent': length / 100,
  } as CSSProperties;
  return (
    <div
      className={classes(
        prefix,
        `${prefix}-status-${whole >= 100 ? 'success' : 'normal'}`,
        `${prefix}-line`,
        `${prefix}-line-align-end`,
        `${prefix}-line-position-outer`,
        `${prefix}-small`,
        look.hashId,
      )}
      role="progressbar"
      aria-valuenow={whole}
      aria-valuemin={0}
      aria-valuemax={100}
    >
      <div className={`${prefix}-outer`} style={{ width: '100%' }}>
        <div className={`${prefix}-inner`}>
          <div className={`${prefix}-bg ${prefix}-bg-outer`} style={bar} />
        </div>
      </div>
    </div>
  );
}
