#!/usr/bin/python3
"""Synthesises the game's seven sounds as 16-bit WAV files: the move sounds mono at 22 050 Hz, the music stereo."""

import argparse
import math
import random
import struct
import sys
import wave
from pathlib import Path

import numpy as np

import music

RATE = 22050
TWO_PI = 2.0 * math.pi


def note_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buffer, start_seconds, samples, gain=1.0, wrap=False):
    """Adds samples at a time offset; with wrap, a tail past the end continues at the start (for loops)."""
    start = int(round(start_seconds * RATE))
    length = len(buffer)
    for i, value in enumerate(samples):
        index = start + i
        if index >= length:
            if not wrap:
                break
            index %= length
        buffer[index] += value * gain


def envelope(t, attack, decay):
    """Linear attack, then exponential decay with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def partials_tone(freq, seconds, partials, attack=0.002, detune=0.0):
    """Sum of sine partials (ratio, gain, decay seconds) under their own decay envelopes."""
    out = []
    count = int(seconds * RATE)
    for n in range(count):
        t = n / RATE
        value = 0.0
        for ratio, gain, decay in partials:
            f = freq * ratio * (1.0 + detune)
            value += gain * envelope(t, attack, decay) * math.sin(TWO_PI * f * t)
        out.append(value)
    return out


def fade_out(samples, seconds):
    count = min(len(samples), int(seconds * RATE))
    for i in range(count):
        samples[len(samples) - count + i] *= 1.0 - (i + 1) / count
    return samples


def lowpass(samples, cutoff_hz):
    """One-pole low-pass, enough to take the edge off noise bursts."""
    alpha = 1.0 - math.exp(-TWO_PI * cutoff_hz / RATE)
    out = []
    state = 0.0
    for value in samples:
        state += alpha * (value - state)
        out.append(state)
    return out


def noise_burst(seconds, decay, cutoff_hz, rng):
    raw = [rng.uniform(-1.0, 1.0) * math.exp(-(n / RATE) / decay) for n in range(int(seconds * RATE))]
    return lowpass(raw, cutoff_hz)


def normalise(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def item_up(rng):
    # A quick upward pitch glide with a soft pluck: the figure leaves the column.
    seconds = 0.16
    out = []
    phase = 0.0
    for n in range(int(seconds * RATE)):
        t = n / RATE
        freq = 420.0 + 760.0 * (1.0 - math.exp(-t / 0.035))
        phase += TWO_PI * freq / RATE
        amp = envelope(t, 0.004, 0.045)
        out.append(amp * (math.sin(phase) + 0.25 * math.sin(2.0 * phase)))
    mix_into(out, 0.0, noise_burst(0.01, 0.002, 3000.0, rng), 0.15)
    return normalise(fade_out(out, 0.02), 0.7)


def knock(freq, seconds, body_decay, rng):
    # Inharmonic partials of a struck wooden bar plus a short filtered-noise contact.
    partials = [(1.0, 1.0, body_decay), (2.76, 0.45, body_decay * 0.5), (5.40, 0.2, body_decay * 0.3)]
    out = partials_tone(freq, seconds, partials, attack=0.001)
    mix_into(out, 0.0, noise_burst(0.03, 0.006, 1800.0, rng), 0.5)
    return fade_out(out, 0.02)


def item_down_1(rng):
    return normalise(knock(520.0, 0.16, 0.035, rng), 0.6)


def item_down_2(rng):
    return normalise(knock(190.0, 0.30, 0.07, rng), 0.7)


def bell(freq, seconds, decay):
    partials = [(1.0, 1.0, decay), (2.0, 0.5, decay * 0.7), (3.0, 0.3, decay * 0.5),
                (4.2, 0.2, decay * 0.35), (5.4, 0.12, decay * 0.25)]
    return partials_tone(freq, seconds, partials, attack=0.002)


def bottle_complete(rng):
    # Two bright bell strikes a fifth apart, the second slightly later.
    out = silence(1.2)
    mix_into(out, 0.0, bell(note_hz(88), 1.1, 0.35), 0.8)   # E6
    mix_into(out, 0.07, bell(note_hz(95), 1.1, 0.40), 0.7)  # B6
    return normalise(fade_out(out, 0.15), 0.7)


def brass(freq, seconds, hold):
    # A soft horn-like tone: harmonics falling off, swelling in and released after `hold`.
    out = []
    for n in range(int(seconds * RATE)):
        t = n / RATE
        amp = min(1.0, t / 0.02) * (1.0 if t < hold else math.exp(-(t - hold) / 0.12))
        vibrato = 1.0 + 0.004 * math.sin(TWO_PI * 5.5 * t) * min(1.0, t / 0.3)
        value = 0.0
        for k in range(1, 7):
            value += math.sin(TWO_PI * freq * k * vibrato * t) / (k * k * 0.7 + 0.3)
        out.append(amp * value)
    return out


def level_finish(rng):
    # Three quick rising notes, then the major chord held and let go.
    out = silence(1.9)
    for i, midi in enumerate((72, 76, 79)):
        mix_into(out, i * 0.13, brass(note_hz(midi), 0.35, 0.10), 0.6)
    for midi in (72, 76, 79, 84):
        mix_into(out, 0.42, brass(note_hz(midi), 1.45, 0.9), 0.35)
    mix_into(out, 0.42, bell(note_hz(96), 1.2, 0.4), 0.25)
    return normalise(fade_out(out, 0.2), 0.7)


def additional_item(rng):
    # Two small metallic strikes: a coin landing on the pile.
    def clink(freq):
        partials = [(1.0, 1.0, 0.09), (1.47, 0.6, 0.07), (2.53, 0.4, 0.05), (3.9, 0.25, 0.03)]
        return partials_tone(freq, 0.3, partials, attack=0.0008)

    out = silence(0.36)
    mix_into(out, 0.0, clink(2100.0), 0.8)
    mix_into(out, 0.055, clink(2650.0), 0.6)
    return normalise(fade_out(out, 0.05), 0.6)


def bgm(rng):
    # Seeded from the sound's name like the others, so the noise in the hats and the hall is reproducible.
    return music.compose(np.random.default_rng(list(b"BGM")))


SOUNDS = {
    "BGM": bgm,
    "item_up": item_up,
    "item_down_1": item_down_1,
    "item_down_2": item_down_2,
    "Bottle_Complete": bottle_complete,
    "LevelFinish": level_finish,
    "additional_item": additional_item,
}


def write_wav(path, samples):
    """A list is a mono sound at RATE; a (2, frames) array is the music, at its own rate."""
    stereo = isinstance(samples, np.ndarray)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(2 if stereo else 1)
        out.setsampwidth(2)
        out.setframerate(music.RATE if stereo else RATE)
        if stereo:
            frames = np.round(np.clip(samples.T, -1.0, 1.0) * 32767).astype("<i2")
            out.writeframes(frames.tobytes())
            return
        frames = bytearray()
        for value in samples:
            frames += struct.pack("<h", int(round(max(-1.0, min(1.0, value)) * 32767)))
        out.writeframes(bytes(frames))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out", type=Path, help="folder for <name>.wav")
    parser.add_argument("names", nargs="*", help="sounds to render (default: all)")
    args = parser.parse_args()
    names = args.names or list(SOUNDS)
    unknown = [n for n in names if n not in SOUNDS]
    if unknown:
        print("soundgen: unknown sound(s): " + ", ".join(unknown), file=sys.stderr)
        return 2
    args.out.mkdir(parents=True, exist_ok=True)
    for name in names:
        # A fixed seed per sound keeps the noise, and so the committed files, reproducible.
        rng = random.Random(name)
        write_wav(args.out / (name + ".wav"), SOUNDS[name](rng))
    return 0


if __name__ == "__main__":
    sys.exit(main())
