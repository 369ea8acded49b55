import { memo } from 'react';
import { ButtonStyles } from './PlainButton';
import { ProgressStyles } from './PlainProgress';
import { SpaceStyles } from './PlainSpace';
import { TagStyles } from './PlainTag';
import { TextStyles } from './PlainText';
import { DotStyles } from './StatusDot';

/**
 * The library's components that nobody sees, one of each kind that the plain copies copy: render
 * it once beside the copies, so the library's styles for all of them are in the page. It
 * draws a kind a page does not use as one hidden element, its styles worked out once for the
 * application, and draws nothing again when the list around it does.
 */
export const PlainStyles = memo(function PlainStyles() {
  return (
    <>
      <TextStyles />
      <TagStyles />
      <ProgressStyles />
      <SpaceStyles />
      <ButtonStyles />
      <DotStyles />
    </>
  );
});
