#!/usr/bin/python3
"""A listening check by numbers: the music's length, channels, rate, brightness, sections, stereo field, loop
seam and loudness, and how it sits under the move sounds. Reads the WAV files of a folder (rendered or decoded).

    /usr/bin/python3 tools/soundgen/listen.py FOLDER
"""

import argparse
import math
import sys
import wave
from pathlib import Path

import numpy as np

import music

# The window for a move sound's level, in seconds.
FLASH = 0.1
EFFECTS = ("item_up", "item_down_1", "item_down_2", "Bottle_Complete", "LevelFinish", "additional_item")


def read(path):
    with wave.open(str(path), "rb") as wav:
        rate, channels = wav.getframerate(), wav.getnchannels()
        data = np.frombuffer(wav.readframes(wav.getnframes()), dtype="<i2").astype(float) / 32768.0
    return data.reshape(-1, channels).T, rate


def db(ratio):
    return 10.0 * math.log10(max(ratio, 1e-12))


def band_power(mono, rate, low, high):
    spectrum = np.abs(np.fft.rfft(mono)) ** 2
    freqs = np.fft.rfftfreq(len(mono), 1.0 / rate)
    return spectrum[(freqs >= low) & (freqs < high)].sum() / max(spectrum.sum(), 1e-30)


def third_octaves(mono, rate):
    """Mean power in third-octave bands from 50 Hz to 16 kHz, in dB."""
    spectrum = np.abs(np.fft.rfft(mono)) ** 2 / len(mono)
    freqs = np.fft.rfftfreq(len(mono), 1.0 / rate)
    edges = 50.0 * 2.0 ** (np.arange(26) / 3.0)
    # A band narrower than the clip's frequency step takes its nearest bin.
    bins = [np.flatnonzero((freqs >= lo) & (freqs < hi)) for lo, hi in zip(edges, edges[1:])]
    bins = [b if len(b) else [int(np.argmin(np.abs(freqs - lo)))] for b, lo in zip(bins, edges)]
    return np.array([db(spectrum[b].mean() + 1e-30) for b in bins])


def loudness(channels, rate, block_seconds=0.4):
    """Integrated loudness, and the loudest block, in LUFS."""
    power = music.block_power(list(channels), rate, block_seconds)
    return music.integrated_loudness(list(channels), rate), -0.691 + db(power.max())


def check_music(path):
    channels, rate = read(path)
    frames = channels.shape[1]
    mono = channels.mean(axis=0)
    print(f"music {path.name}: {frames / rate:.2f} s, {channels.shape[0]} channels, {rate} Hz")
    above = band_power(mono, rate, 2000.0, rate / 2)
    print(f"  energy above 2 kHz: {100 * above:.2f} % ({db(above):.1f} dB of the total); "
          f"above 6 kHz: {100 * band_power(mono, rate, 6000.0, rate / 2):.2f} %")
    integrated, loudest = loudness(channels, rate)
    peak = np.abs(channels).max()
    print(f"  loudness {integrated:.1f} LUFS integrated, loudest 400 ms {loudest:.1f} LUFS, peak {db(peak ** 2):.1f} dBFS")
    if channels.shape[0] == 2:
        left, right = channels
        correlation = np.corrcoef(left, right)[0, 1]
        side = db(np.mean(((left - right) / 2) ** 2) / np.mean(((left + right) / 2) ** 2))
        print(f"  stereo: left-right correlation {correlation:.2f}, side {side:.1f} dB under the middle")
    # Sections, when the file is as long as the composed loop.
    bar = int(round(music.BAR * rate))
    if frames >= music.BARS * bar - 2:
        bands = {}
        for name, (first, last) in music.SECTIONS.items():
            part = channels[:, first * bar:last * bar]
            bands[name] = third_octaves(part.mean(axis=0), rate)
            part_loud = music.integrated_loudness(list(part), rate)
            print(f"  section {name:<10} bars {first:>2}-{last:<2} {part_loud:6.1f} LUFS, above 2 kHz "
                  f"{100 * band_power(part.mean(axis=0), rate, 2000.0, rate / 2):.2f} %")
        difference = np.abs(bands["A"] - bands["B"])
        print(f"  sections A and B: spectra differ by {difference.mean():.1f} dB on average over third octaves "
              f"(largest {difference.max():.1f} dB)")
    # The seam: the step from the last frame to the first against the steps inside the loop.
    steps = np.abs(np.diff(channels, axis=1))
    seam = np.abs(channels[:, 0] - channels[:, -1])
    typical = np.percentile(steps, 99.0, axis=1)
    print("  loop seam: step " + ", ".join(f"{s:.4f}" for s in seam) + " against the 99th percentile step inside "
          + ", ".join(f"{t:.4f}" for t in typical) + f"; ends at {np.abs(channels[:, -1]).max():.3f}, "
          f"starts at {np.abs(channels[:, 0]).max():.3f}")
    return channels, rate, integrated


def check_effects(folder, music_channels, music_rate, music_loudness):
    band = music.EFFECTS_BAND
    music_mono = music_channels.mean(axis=0)
    music_band_power = band_power(music_mono, music_rate, *band) * np.mean(music_mono ** 2)
    print(f"move sounds against the music (in the band {band[0]:.0f}-{band[1]:.0f} Hz, "
          f"{100 * band_power(music_mono, music_rate, *band):.1f} % of the music's energy):")
    for name in EFFECTS:
        path = folder / (name + ".wav")
        if not path.exists():
            continue
        channels, rate = read(path)
        # A mono sound is heard on both speakers: counted as two channels.
        both = np.vstack((channels[0], channels[0])) if channels.shape[0] == 1 else channels
        # Over 100 ms: the knocks are shorter than the standard 400 ms block and would read too quiet.
        _, loudest = loudness(both, rate, FLASH)
        share = band_power(channels[0], rate, *band)
        # The band's power during the sound's loudest 100 ms against the music's average power in the band.
        size = min(channels.shape[1], int(FLASH * rate))
        start = int(np.argmax(np.convolve(channels[0] ** 2, np.ones(size), "valid")))
        flash = channels[0][start:start + size]
        over = db(band_power(flash, rate, *band) * np.mean(flash ** 2) / music_band_power)
        print(f"  {name:<16} loudest 100 ms {loudest:6.1f} LUFS ({loudest - music_loudness:+.1f} over the music), "
              f"{100 * share:5.1f} % in the band, band {over:+.1f} dB over the music's")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", type=Path)
    args = parser.parse_args()
    path = args.folder / "BGM.wav"
    if not path.exists():
        print(f"listen: no {path}", file=sys.stderr)
        return 2
    channels, rate, integrated = check_music(path)
    check_effects(args.folder, channels, rate, integrated)
    return 0


if __name__ == "__main__":
    sys.exit(main())
