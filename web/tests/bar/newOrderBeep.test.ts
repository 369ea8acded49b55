// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { playNewOrderBeep } from '../../src/pages/bar/newOrderBeep';

interface Tone {
  frequency: number;
  gain: number;
  type: string;
  startedAt: number;
  stopAt: number;
  oscillator: { onended: (() => void) | null };
}

// Just enough of the audio interface to see which tones a beep plays, when, and how loud.
function fakeAudio() {
  const tones: Tone[] = [];
  const contexts: { closed: boolean }[] = [];
  class FakeAudioContext {
    currentTime = 5;
    destination = {};
    closed = false;
    constructor() {
      contexts.push(this);
    }
    createGain() {
      return { gain: { value: 1 }, connect: vi.fn() };
    }
    createOscillator() {
      const now = () => this.currentTime;
      const oscillator = {
        type: '',
        frequency: { value: 0 },
        onended: null as (() => void) | null,
        gainNode: undefined as undefined | { gain: { value: number } },
        connect(node: { gain: { value: number } }) {
          oscillator.gainNode = node;
        },
        start() {},
        stop(at: number) {
          tones.push({
            frequency: oscillator.frequency.value,
            gain: oscillator.gainNode!.gain.value,
            type: oscillator.type,
            startedAt: Date.now(),
            stopAt: at - now(),
            oscillator,
          });
        },
      };
      return oscillator;
    }
    close() {
      this.closed = true;
      return Promise.resolve();
    }
  }
  vi.stubGlobal('AudioContext', FakeAudioContext);
  return { tones, contexts };
}

describe('new-order beep', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.useRealTimers();
  });

  it('plays 800 Hz at once and 1000 Hz 250 ms later, 0.2 s each at gain 0.3, on one context it then closes', () => {
    vi.useFakeTimers({ now: 0 });
    const { tones, contexts } = fakeAudio();
    playNewOrderBeep();
    expect(tones).toHaveLength(1);
    vi.advanceTimersByTime(249);
    expect(tones).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(
      tones.map(({ frequency, gain, type, startedAt, stopAt }) => ({ frequency, gain, type, startedAt, stopAt })),
    ).toEqual([
      { frequency: 800, gain: 0.3, type: 'sine', startedAt: 0, stopAt: expect.closeTo(0.2) },
      { frequency: 1000, gain: 0.3, type: 'sine', startedAt: 250, stopAt: expect.closeTo(0.2) },
    ]);
    expect(contexts).toHaveLength(1);
    expect(contexts[0].closed).toBe(false);
    tones[1].oscillator.onended!();
    expect(contexts[0].closed).toBe(true);
  });

  it.each([
    ['missing', undefined],
    [
      'refusing',
      class {
        constructor() {
          throw new Error('NotAllowedError');
        }
      },
    ],
  ])('stays silent and throws nothing when the audio interface is %s', (_case, implementation) => {
    vi.useFakeTimers();
    vi.stubGlobal('AudioContext', implementation);
    expect(() => {
      playNewOrderBeep();
      vi.runAllTimers();
    }).not.toThrow();
  });
});
