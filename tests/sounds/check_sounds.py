#!/usr/bin/env python3
"""Checks the synthesised sound clips: each file is what scripts/make_sounds.py makes, none
clips, each is loud enough to be heard (the ambience quiet), each has its energy in the
bands it is made of, and every looping clip runs from its last sample into its first
without a click. Usage: check_sounds.py SOUNDS_DIR MAKE_SOUNDS_SCRIPT"""

import math
import os
import subprocess
import sys
import tempfile
import wave

TAU = 2 * math.pi
LOOPS = ["horn", "engine", "engine_high", "reverse", "squeal", "ambience", "fill", "scrape"]
# Loudness (RMS of full scale) each clip must reach, and at most.
LEVELS = {"ambience": (0.03, 0.15)}
DEFAULT_LEVEL = (0.05, 0.7)


def read(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2, path
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    samples = [int.from_bytes(raw[i:i + 2], "little", signed=True) for i in range(0, len(raw), 2)]
    return rate, samples


def fft(x):
    """Radix-2 FFT of a list of complex numbers whose length is a power of two."""
    n = len(x)
    if n == 1:
        return x
    even, odd = fft(x[0::2]), fft(x[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = complex(math.cos(-TAU * k / n), math.sin(-TAU * k / n)) * odd[k]
        out[k] = even[k] + t
        out[k + n // 2] = even[k] - t
    return out


def spectrum(samples, rate):
    """Power in quarter-octave bands from 40 Hz to 9 kHz (each band's lower edge and its
    summed power), from Hann-windowed FFTs of up to four stretches of the clip."""
    size = 4096
    while size > len(samples):
        size //= 2
    edges = []
    f = 40.0
    while f < 9000:
        edges.append(f)
        f *= 2 ** 0.25
    starts = [int(k * (len(samples) - size) / 3) for k in range(4)] if len(samples) > size else [0]
    power = [0.0] * len(edges)
    for start in starts:
        window = [complex(samples[start + i] / 32768 * (0.5 - 0.5 * math.cos(TAU * i / (size - 1))))
                  for i in range(size)]
        bins = fft(window)
        for k in range(1, size // 2):
            fk = k * rate / size
            band = int(math.floor(math.log2(fk / 40.0) * 4)) if fk >= 40 else -1
            if 0 <= band < len(edges):
                power[band] += abs(bins[k]) ** 2
    return edges, power


def share(freqs, power, lo, hi):
    total = sum(power) or 1.0
    return sum(p for f, p in zip(freqs, power) if lo <= f < hi) / total


def peak(freqs, power):
    """The middle of the loudest band, Hz."""
    return freqs[max(range(len(power)), key=lambda k: power[k])] * 2 ** 0.125


# What each clip's spectrum must show.
BANDS = {
    "engine": lambda f, p: share(f, p, 0, 400) > 0.6,
    "engine_high": lambda f, p: share(f, p, 100, 1000) > 0.5 and peak(f, p) >= 55,
    "airbrake": lambda f, p: share(f, p, 2000, 9000) > 0.5,
    "reverse": lambda f, p: 900 <= peak(f, p) <= 1100,
    "squeal": lambda f, p: 1200 <= peak(f, p) <= 1700,
    "ambience": lambda f, p: share(f, p, 0, 500) > 0.7,
    "fill": lambda f, p: share(f, p, 0, 1500) > 0.6,
    "impact": lambda f, p: share(f, p, 0, 600) > 0.5,
    "scrape": lambda f, p: share(f, p, 150, 4000) > 0.5,
    "coin": lambda f, p: 900 <= peak(f, p) <= 1400,
    "horn": lambda f, p: 280 <= peak(f, p) <= 420,
}


def check(folder, script):
    faults = []
    names = sorted(n[:-4] for n in os.listdir(folder) if n.endswith(".wav"))
    with tempfile.TemporaryDirectory() as fresh:
        subprocess.run([sys.executable, script, fresh], check=True, stdout=subprocess.DEVNULL)
        made = sorted(n[:-4] for n in os.listdir(fresh) if n.endswith(".wav"))
        if made != names:
            faults.append(f"the folder holds {names}, the script makes {made}")
        for n in made:
            a, b = os.path.join(folder, n + ".wav"), os.path.join(fresh, n + ".wav")
            if os.path.exists(a) and open(a, "rb").read() != open(b, "rb").read():
                faults.append(f"{n}.wav: not what scripts/make_sounds.py makes; run it again")
    for name in names:
        rate, s = read(os.path.join(folder, name + ".wav"))
        if not s:
            faults.append(f"{name}: empty")
            continue
        clipped = sum(1 for x in s if abs(x) >= 32767)
        if clipped:
            faults.append(f"{name}: {clipped} samples at full scale (clipping)")
        rms = math.sqrt(sum(x * x for x in s) / len(s)) / 32768
        lo, hi = LEVELS.get(name, DEFAULT_LEVEL)
        if not lo <= rms <= hi:
            faults.append(f"{name}: level {rms:.3f} RMS, not within {lo} to {hi}")
        if name in BANDS:
            f, p = spectrum(s, rate)
            if not BANDS[name](f, p):
                faults.append(f"{name}: spectrum off (peak {peak(f, p):.0f} Hz, "
                              f"below 400 Hz {share(f, p, 0, 400):.2f}, above 2 kHz {share(f, p, 2000, 9000):.2f})")
        if name in LOOPS:
            steps = sorted(abs(s[i + 1] - s[i]) for i in range(len(s) - 1))
            usual = steps[int(len(steps) * 0.999)]
            seam = abs(s[0] - s[-1])
            # A click is a jump beyond the steps the clip takes anyway.
            if seam > max(1.25 * usual, 200):
                faults.append(f"{name}: a click where the loop joins ({seam} against {usual} within the clip)")
    return faults


def main():
    faults = check(sys.argv[1], sys.argv[2])
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
