import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PushChannelStatus } from '../../src/components/layout/PushChannelStatus';
import { websocketService } from '../../src/services/websocket.service';

const dotState = (container: HTMLElement) =>
  container.querySelector('.ant-badge-status-success')
    ? 'success'
    : container.querySelector('.ant-badge-status-error')
      ? 'error'
      : 'none';

describe('PushChannelStatus', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('asks the push channel once on mount, then every 2000 ms, and stops when unmounted', () => {
    const isConnected = vi.spyOn(websocketService, 'isConnected').mockReturnValue(false);
    const { container, unmount } = render(<PushChannelStatus />);
    expect(isConnected).toHaveBeenCalledTimes(1);
    expect(dotState(container)).toBe('error');

    isConnected.mockReturnValue(true);
    act(() => vi.advanceTimersByTime(1999));
    expect(dotState(container)).toBe('error');
    act(() => vi.advanceTimersByTime(1));
    expect(isConnected).toHaveBeenCalledTimes(2);
    expect(dotState(container)).toBe('success');

    isConnected.mockReturnValue(false);
    act(() => vi.advanceTimersByTime(2000));
    expect(dotState(container)).toBe('error');

    unmount();
    const asked = isConnected.mock.calls.length;
    act(() => vi.advanceTimersByTime(10_000));
    expect(isConnected).toHaveBeenCalledTimes(asked);
  });
});
