"""The game's music: a 62.4-second stereo loop at 44 100 Hz in two sections and a turnaround, synthesised here.

Every voice is added with wrap-around and the whole mix is reverberated and equalised as one circular block, so
a note or an echo still sounding at the end of the loop goes on at its start, exactly as when the clip repeats.
"""

import math

import numpy as np

RATE = 44100
BPM = 100
BEAT = 60.0 / BPM
BAR = 4 * BEAT
BARS = 26
# Where each part of the tune starts and ends, in bars: A, A again with drums, B, and the turnaround into A.
SECTIONS = {"A": (0, 16), "B": (16, 24), "turnaround": (24, 26)}
# Loudness the mix is set to (ITU-R BS.1770 integrated, K-weighted), well under the sounds the player's moves make.
TARGET_LUFS = -22.0
# The band where the move sounds carry their energy; the music is taken down a little there.
EFFECTS_BAND = (450.0, 3200.0)
EFFECTS_BAND_CUT_DB = -5.0

# (bass root, chord tones) per bar, as MIDI notes.
C, AM, F, G, DM, EM = ((36, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62)),
                       (38, (57, 62, 65)), (40, (55, 59, 64)))
DM7 = (38, (57, 60, 65))
G7 = (43, (53, 59, 62))
CHORDS = ([C, AM, F, G, C, AM, DM, G] +          # A
          [C, AM, F, G, C, EM, F, G] +           # A with drums and a counter-line
          [F, G, EM, AM, F, G, AM, G] +          # B: starts away from home, melody higher, a flute
          [DM7, G7])                             # turnaround back into A


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def pan_gains(pan):
    """Equal-power gains (left, right) for pan in -1 (left) .. 1 (right)."""
    angle = (pan + 1.0) * math.pi / 4.0
    return math.cos(angle), math.sin(angle)


class Loop:
    def __init__(self):
        self.frames = int(round(BARS * BAR * RATE))
        self.out = np.zeros((2, self.frames))

    def add(self, seconds, mono, gain, pan):
        """Adds a mono note at a time, placed in the field; a tail past the end continues at the start."""
        left, right = pan_gains(pan)
        self.add_stereo(seconds, np.vstack((mono * left, mono * right)), gain)

    def add_stereo(self, seconds, stereo, gain):
        start = int(round(seconds * RATE)) % self.frames
        length = stereo.shape[1]
        done = 0
        while done < length:
            at = (start + done) % self.frames
            take = min(length - done, self.frames - at)
            self.out[:, at:at + take] += stereo[:, done:done + take] * gain
            done += take


def times(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def env(t, attack, decay, release_at=None, release=0.05):
    """Linear attack, exponential decay, and an optional release that ends the note smoothly."""
    shape = np.minimum(1.0, t / attack) * np.exp(-np.maximum(t - attack, 0.0) / decay)
    if release_at is not None:
        shape *= np.clip(1.0 - (t - release_at) / release, 0.0, 1.0)
    return shape


def partials(freq, seconds, parts, attack, detune=0.0):
    """Sine partials (ratio, gain, decay seconds), each under its own decay; nothing above 16 kHz."""
    t = times(seconds)
    out = np.zeros_like(t)
    for ratio, gain, decay in parts:
        f = freq * ratio * (1.0 + detune)
        if f < 16000.0:
            out += gain * env(t, attack, decay) * np.sin(2.0 * math.pi * f * t)
    tail = min(len(t), int(0.03 * RATE))
    out[len(t) - tail:] *= np.linspace(1.0, 0.0, tail)
    return out


def filtered_noise(seconds, low, high, rng):
    """White noise kept between low and high Hz."""
    count = int(seconds * RATE)
    spectrum = np.fft.rfft(rng.standard_normal(count))
    freqs = np.fft.rfftfreq(count, 1.0 / RATE)
    spectrum[(freqs < low) | (freqs > high)] = 0.0
    noise = np.fft.irfft(spectrum, count)
    return noise / (np.abs(noise).max() or 1.0)


# Instruments.

def pad(freq, seconds, detune):
    """A soft string-like pad: a few falling harmonics, slow swell and release."""
    t = times(seconds)
    f = freq * (1.0 + detune)
    tone = sum(np.sin(2.0 * math.pi * f * k * t + k) / k ** 1.6 for k in range(1, 6))
    swell = np.minimum(1.0, t / 0.5) * np.clip((seconds - t) / 1.0, 0.0, 1.0)
    return tone * swell


def bass(freq, seconds):
    return partials(freq, seconds, [(1.0, 1.0, 1.1), (2.0, 0.3, 0.5), (3.0, 0.1, 0.25)], attack=0.012)


def pluck(freq):
    # A nylon-like pluck: bright overtones that die faster than the body.
    parts = [(k, 1.0 / k ** 0.8, 0.55 / k ** 0.7) for k in range(1, 12)]
    return partials(freq, 1.4, parts, attack=0.003)


def marimba(freq):
    return partials(freq, 1.6, [(1.0, 1.0, 0.5), (3.93, 0.35, 0.12), (9.2, 0.12, 0.04)], attack=0.004)


def glock(freq):
    return partials(freq, 2.0, [(1.0, 1.0, 0.8), (2.76, 0.4, 0.35), (5.40, 0.2, 0.18), (8.93, 0.1, 0.1)],
                    attack=0.002)


def flute(freq, seconds, rng):
    t = times(seconds + 0.3)
    vibrato = 1.0 + 0.005 * np.sin(2.0 * math.pi * 5.2 * t) * np.minimum(1.0, t / 0.4)
    phase = 2.0 * math.pi * freq * np.cumsum(vibrato) / RATE
    tone = np.sin(phase) + 0.22 * np.sin(2.0 * phase) + 0.07 * np.sin(3.0 * phase)
    breath = filtered_noise(len(t) / RATE, 2500.0, 9000.0, rng) * 0.06
    shape = np.minimum(1.0, t / 0.06) * np.clip((seconds + 0.3 - t) / 0.3, 0.0, 1.0) * (0.85 + 0.15 * np.exp(-t / 0.3))
    return (tone + breath) * shape


def hat(rng, decay):
    t = times(0.12)
    return filtered_noise(0.12, 6500.0, 14000.0, rng) * env(t, 0.001, decay, 0.1, 0.02)


def shaker(rng):
    t = times(0.1)
    swell = np.minimum(1.0, t / 0.015) * np.exp(-np.maximum(t - 0.015, 0.0) / 0.025)
    return filtered_noise(0.1, 4000.0, 11000.0, rng) * swell


def kick():
    t = times(0.35)
    freq = 48.0 + 52.0 * np.exp(-t / 0.04)
    phase = 2.0 * math.pi * np.cumsum(freq) / RATE
    return np.sin(phase) * env(t, 0.002, 0.12, 0.3, 0.05)


# The tune: (bar, beat in the bar, MIDI note, length in beats).
MELODY_A = [(0, 0, 76, 1.5), (0, 1.5, 79, 0.5), (0, 2, 77, 1), (0, 3, 76, 1),
            (1, 0, 72, 2), (1, 2, 76, 2),
            (2, 0, 77, 1.5), (2, 1.5, 76, 0.5), (2, 2, 74, 1), (2, 3, 72, 1),
            (3, 0, 74, 3), (3, 3, 71, 1),
            (4, 0, 76, 1.5), (4, 1.5, 79, 0.5), (4, 2, 81, 1), (4, 3, 79, 1),
            (5, 0, 76, 2), (5, 2, 72, 2),
            (6, 0, 74, 1), (6, 1, 77, 1), (6, 2, 76, 1), (6, 3, 74, 1),
            (7, 0, 71, 2), (7, 2, 74, 1), (7, 3, 79, 1)]
# The second time through, the last four bars answer differently and land on the tonic.
MELODY_A2_END = [(4, 0, 79, 1.5), (4, 1.5, 76, 0.5), (4, 2, 79, 1), (4, 3, 84, 1),
                 (5, 0, 83, 2), (5, 2, 79, 2),
                 (6, 0, 77, 1), (6, 1, 76, 1), (6, 2, 74, 1), (6, 3, 72, 1),
                 (7, 0, 74, 3), (7, 3, 67, 1)]
MELODY_B = [(0, 0, 81, 3), (0, 3, 79, 1), (1, 0, 77, 2), (1, 2, 74, 2),
            (2, 0, 79, 3), (2, 3, 76, 1), (3, 0, 72, 4),
            (4, 0, 81, 2), (4, 2, 84, 2), (5, 0, 83, 2), (5, 2, 79, 2),
            (6, 0, 76, 3), (6, 3, 72, 1), (7, 0, 74, 4)]
TURNAROUND = [(0, 0, 77, 1), (0, 1, 76, 1), (0, 2, 74, 1), (0, 3, 72, 1), (1, 0, 71, 2), (1, 2, 74, 1), (1, 3, 79, 1)]


def compose(rng):
    loop = Loop()
    # Pad: each chord tone twice, detuned apart and spread wide, so the two sides differ.
    for bar, (root, triad) in enumerate(CHORDS):
        start = bar * BAR
        for index, midi in enumerate(triad):
            for side, detune in ((-0.7, -0.003), (0.7, 0.003)):
                loop.add(start, pad(hz(midi), BAR + 1.0, detune + 0.0007 * index), 0.020, side)
        # Bass in the middle: root on one, root again on the "and" of three; in B it walks up to the fifth.
        in_b = SECTIONS["B"][0] <= bar < SECTIONS["B"][1]
        loop.add(start, bass(hz(root), 2.0 * BEAT), 0.24, 0.0)
        loop.add(start + 2.5 * BEAT, bass(hz(root + (7 if in_b else 0)), 1.5 * BEAT), 0.18, 0.0)
        # Arpeggio to the left of centre: a rising broken chord in A, a wider one over two octaves in B.
        low, mid, high = triad
        pattern = ((low, mid, high, mid + 12, high, mid, low + 12, high) if not in_b else
                   (low, high, mid + 12, high + 12, low + 24, high + 12, mid + 12, high))
        for step, midi in enumerate(pattern):
            gain = 0.055 if step % 2 == 0 else 0.038
            loop.add(start + step * BEAT / 2, pluck(hz(midi)), gain, -0.55)

    def play_melody(notes, first_bar, voice):
        for bar, beat, midi, length in notes:
            at = (first_bar + bar) * BAR + beat * BEAT
            if voice == "marimba":
                loop.add(at, marimba(hz(midi)), 0.16, 0.4)
            else:
                loop.add(at, flute(hz(midi), length * BEAT * 0.95, rng), 0.085, 0.15)

    play_melody(MELODY_A, 0, "marimba")
    play_melody(MELODY_A[:14], 8, "marimba")
    play_melody(MELODY_A2_END, 8, "marimba")
    play_melody(MELODY_B, 16, "flute")
    play_melody(TURNAROUND, 24, "marimba")

    # Bells high on the left: a counter-line in the second A, sparkles on each chord change in B.
    for bar in range(8, 16, 2):
        loop.add(bar * BAR + 2 * BEAT, glock(hz(CHORDS[bar][1][2] + 24)), 0.06, -0.6)
    for bar in range(16, 24):
        loop.add(bar * BAR, glock(hz(CHORDS[bar][1][0] + 24)), 0.04, -0.6)
        loop.add(bar * BAR + 1.5 * BEAT, glock(hz(CHORDS[bar][1][2] + 24)), 0.03, -0.6)

    # Percussion: a soft shaker on the off-beats in the first A, hats on the right and a soft kick after that.
    for bar in range(BARS):
        start = bar * BAR
        if bar < 8:
            for beat in range(4):
                loop.add(start + (beat + 0.5) * BEAT, shaker(rng), 0.08, 0.5)
            continue
        sixteenths = SECTIONS["B"][0] <= bar < SECTIONS["B"][1]
        steps = 16 if sixteenths else 8
        for step in range(steps):
            on_beat = step % (steps // 4) == 0
            gain = 0.07 if on_beat else (0.11 if step % (steps // 8) == 0 else 0.055)
            loop.add(start + step * BAR / steps, hat(rng, 0.018 if on_beat else 0.03), gain, 0.55)
        for beat in (0, 2):
            loop.add(start + beat * BEAT, kick(), 0.22, 0.0)
        if bar == BARS - 1:
            for step in range(4):  # a fill on the shaker into the top
                loop.add(start + (3 + step / 4) * BEAT, shaker(rng), 0.03 + 0.008 * step, -0.3)
    return finish(loop.out, rng)


def finish(mix, rng):
    """Reverb, the dip for the move sounds and the final level, all circular over the loop."""
    frames = mix.shape[1]
    freqs = np.fft.rfftfreq(frames, 1.0 / RATE)
    spectra = np.fft.rfft(mix, axis=1)
    # A small hall: decaying noise, darker as it fades, a different one on each side for width.
    length = int(1.6 * RATE)
    t = np.arange(length) / RATE
    wet = np.zeros_like(spectra)
    for side in range(2):
        tail = rng.standard_normal(length) * np.exp(-t / 0.45)
        tail[: int(0.012 * RATE)] = 0.0  # a short gap before the first echoes
        tail_spectrum = np.fft.rfft(tail, frames)
        tail_spectrum /= np.sqrt(np.mean(np.abs(tail_spectrum) ** 2)) or 1.0
        tail_spectrum *= 1.0 / (1.0 + (freqs / 4500.0) ** 2)
        wet[side] = spectra[side] * tail_spectrum
    spectra = spectra + 0.22 * wet
    # The effects' band a little lower, with soft shoulders (a wide bell on a log-frequency scale).
    centre = math.sqrt(EFFECTS_BAND[0] * EFFECTS_BAND[1])
    width = math.log2(EFFECTS_BAND[1] / EFFECTS_BAND[0]) / 2.0
    with np.errstate(divide="ignore"):
        octaves = np.log2(np.maximum(freqs, 1.0) / centre) / width
    cut_db = EFFECTS_BAND_CUT_DB * np.exp(-0.5 * (octaves / 0.8) ** 2)
    spectra *= 10.0 ** (cut_db / 20.0)
    spectra[:, freqs < 25.0] = 0.0  # nothing a phone could play, and no offset
    out = np.fft.irfft(spectra, frames, axis=1)
    return out * 10.0 ** ((TARGET_LUFS - integrated_loudness(out)) / 20.0)


# ITU-R BS.1770 loudness, shared with the listening check.

def k_weighted(channel, rate=RATE):
    from scipy.signal import lfilter

    def biquad(kind, gain_db, q, fc):
        a_gain = 10.0 ** (gain_db / 40.0)
        w0 = 2.0 * math.pi * fc / rate
        alpha = math.sin(w0) / (2.0 * q)
        cos_w = math.cos(w0)
        if kind == "shelf":
            root = 2.0 * math.sqrt(a_gain) * alpha
            b = [a_gain * ((a_gain + 1) + (a_gain - 1) * cos_w + root), -2 * a_gain * ((a_gain - 1) + (a_gain + 1) * cos_w),
                 a_gain * ((a_gain + 1) + (a_gain - 1) * cos_w - root)]
            a = [(a_gain + 1) - (a_gain - 1) * cos_w + root, 2 * ((a_gain - 1) - (a_gain + 1) * cos_w),
                 (a_gain + 1) - (a_gain - 1) * cos_w - root]
        else:
            b = [(1 + cos_w) / 2, -(1 + cos_w), (1 + cos_w) / 2]
            a = [1 + alpha, -2 * cos_w, 1 - alpha]
        return b, a

    b, a = biquad("shelf", 3.999843853973347, 0.7071752369554196, 1681.974450955533)
    channel = lfilter(b, a, channel)
    b, a = biquad("highpass", 0.0, 0.5003270373238773, 38.13547087602444)
    return lfilter(b, a, channel)


def block_power(channels, rate=RATE, block_seconds=0.4):
    """K-weighted power of each 400 ms block (75 % overlap), summed over the channels."""
    weighted = [k_weighted(c, rate) for c in channels]
    size = int(block_seconds * rate)
    hop = size // 4
    count = max(1, (len(weighted[0]) - size) // hop + 1)
    power = np.zeros(count)
    for c in weighted:
        squares = np.concatenate(([0.0], np.cumsum(c * c)))
        starts = np.arange(count) * hop
        ends = np.minimum(starts + size, len(c))
        power += (squares[ends] - squares[starts]) / size
    return power


def integrated_loudness(channels, rate=RATE):
    power = block_power(channels, rate)
    with np.errstate(divide="ignore"):
        loud = -0.691 + 10.0 * np.log10(power)
    kept = power[loud > -70.0]
    relative = -0.691 + 10.0 * np.log10(np.mean(kept)) - 10.0
    with np.errstate(divide="ignore"):
        gated = kept[-0.691 + 10.0 * np.log10(kept) > relative]
    return -0.691 + 10.0 * math.log10(np.mean(gated))
