const TONE_SECONDS = 0.2;
const SECOND_TONE_DELAY_MS = 250;
const GAIN = 0.3;

function playTone(context: AudioContext, frequency: number): OscillatorNode {
  const oscillator = context.createOscillator();
  const gain = context.createGain();
  oscillator.type = 'sine';
  oscillator.frequency.value = frequency;
  gain.gain.value = GAIN;
  oscillator.connect(gain);
  gain.connect(context.destination);
  oscillator.start();
  oscillator.stop(context.currentTime + TONE_SECONDS);
  return oscillator;
}

/** Two short rising tones; a web view without working audio stays silent. */
export function playNewOrderBeep(): void {
  try {
    const context = new AudioContext();
    playTone(context, 800);
    setTimeout(() => {
      try {
        // Each beep has a context of its own, so it is let go once its last tone has played.
        playTone(context, 1000).onended = () => void context.close().catch(() => undefined);
      } catch {
        void context.close().catch(() => undefined);
      }
    }, SECOND_TONE_DELAY_MS);
  } catch {
    // No audio interface, or it refused: the page carries on without sound.
  }
}
