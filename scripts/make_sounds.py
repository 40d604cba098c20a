#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/sounds as small mono 16-bit WAV files.

Pure standard library (wave, math, random with fixed seeds), so the output is the same on
every run. Usage: scripts/make_sounds.py [OUTPUT_DIR]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050  # Hz; plenty for phone-speaker effects and keeps the files small
TAU = 2 * math.pi


def write(folder, name, samples):
    """Writes float samples (-1..1) as 16-bit PCM, clipped."""
    path = os.path.join(folder, name + ".wav")
    frames = bytearray()
    for s in samples:
        v = max(-1.0, min(1.0, s))
        frames += struct.pack("<h", int(round(v * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return path, len(samples) / RATE


def seconds(t):
    return int(round(t * RATE))


def synth(duration, sample):
    """The samples of a clip `duration` seconds long, each `sample(t)` at t seconds."""
    return [sample(i / RATE) for i in range(seconds(duration))]


def envelope(i, n, attack, release):
    """Linear attack and release in samples, flat between."""
    if i < attack:
        return i / attack
    if i > n - release:
        return max(0.0, (n - i) / release)
    return 1.0


def button_click():
    # A short, bright tick: a 2.4 kHz burst with a fast exponential decay and a little noise.
    rnd = random.Random(1)

    def sample(t):
        decay = math.exp(-t * 140)
        return 0.7 * decay * (math.sin(TAU * 2400 * t) * 0.8 + rnd.uniform(-1, 1) * 0.2)

    return synth(0.045, sample)


def indicator():
    # The relay of a turn indicator: a dry, low click followed by a softer release tick.
    rnd = random.Random(2)

    def sample(t):
        a = math.exp(-t * 220) * (math.sin(TAU * 1150 * t) * 0.6 + rnd.uniform(-1, 1) * 0.4)
        t2 = t - 0.05
        b = 0.0
        if t2 >= 0:
            b = 0.45 * math.exp(-t2 * 260) * (math.sin(TAU * 1700 * t2) * 0.5 + rnd.uniform(-1, 1) * 0.5)
        return 0.8 * a + b

    return synth(0.09, sample)


def horn():
    # A two-tone truck air horn. Whole-number frequencies over exactly one second, so the
    # clip loops without a click while the horn button is held.
    def sample(t):
        s = 0.0
        for f, amp in ((311, 0.5), (392, 0.4)):
            # Odd and even harmonics, reedy like a real air horn.
            for h, ha in ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.12)):
                s += amp * ha * math.sin(TAU * f * h * t)
        return 0.45 * math.tanh(s * 0.9)

    return synth(1.0, sample)


def bus_door():
    # A pneumatic door: a hiss of air that swells and fades, then the thump of it closing.
    rnd = random.Random(3)
    lp = 0.0

    def sample(t):
        nonlocal lp
        noise = rnd.uniform(-1, 1)
        lp += 0.35 * (noise - lp)  # a gentle low-pass takes the edge off the hiss
        hiss = (noise - lp) * 0.5 + lp * 0.4
        swell = math.sin(math.pi * min(t / 0.8, 1.0)) ** 0.7 if t < 0.8 else 0.0
        thump = 0.0
        tt = t - 0.82
        if tt >= 0:
            thump = 0.55 * math.exp(-tt * 28) * math.sin(TAU * 70 * tt) + 0.2 * math.exp(-tt * 60) * noise
        return 0.5 * hiss * swell + thump

    return synth(1.1, sample)


def engine_loop():
    # A diesel idling: firing pulses at 30 Hz with a rumbling 15 Hz sub-beat. Both repeat a
    # whole number of times in one second, so the clip loops seamlessly (the faint noise on
    # top has no seam to hide).
    rnd = random.Random(4)

    def sample(t):
        phase = (t * 30) % 1.0
        pulse = math.exp(-phase * 9)  # each firing is a sharp knock that dies away
        tone = (math.sin(TAU * 30 * t) * 0.5 + math.sin(TAU * 60 * t) * 0.3 + math.sin(TAU * 90 * t) * 0.15
                + math.sin(TAU * 15 * t) * 0.25)
        return 0.45 * math.tanh(1.6 * (tone * (0.55 + 0.45 * pulse) + rnd.uniform(-1, 1) * 0.05 * pulse))

    return synth(1.0, sample)


def looped(n, make):
    """A clip of n samples that loops without a seam: made `fade` samples longer, and its
    tail laid over its head so that the last sample runs on into the first."""
    fade = seconds(0.08)
    raw = make(n + fade)
    out = raw[:n]
    for i in range(fade):
        w = i / fade
        out[i] = raw[i] * w + raw[n + i] * (1 - w)
    return out


def lowpass(samples, k):
    """One-pole low-pass; k near 0 darker, 1 leaves the sound as it is."""
    out, y = [], 0.0
    for x in samples:
        y += k * (x - y)
        out.append(y)
    return out


def normalised(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def engine_high():
    # The engine under load, the layer that rises with the revs: the firing at 60 Hz with
    # strong upper harmonics, a rasp of exhaust noise and a faint turbo whine at 1.8 kHz.
    # Whole-number frequencies over one second again, so it loops seamlessly.
    rnd = random.Random(5)
    rasp = looped(seconds(1.0), lambda n: lowpass([rnd.uniform(-1, 1) for _ in range(n)], 0.3))

    def sample_at(i):
        t = i / RATE
        phase = (t * 60) % 1.0
        pulse = math.exp(-phase * 6)
        tone = sum(a * math.sin(TAU * 60 * h * t) for h, a in ((1, 0.5), (2, 0.45), (3, 0.35), (4, 0.3), (6, 0.2), (8, 0.12)))
        whine = 0.06 * math.sin(TAU * 1800 * t)
        return 0.42 * math.tanh(1.8 * (tone * (0.5 + 0.5 * pulse) + 0.25 * rasp[i] * pulse) + whine)

    return [sample_at(i) for i in range(seconds(1.0))]


def air_brake():
    # The air brake's hiss as the truck comes to rest: a sharp burst of high noise that
    # fades over half a second.
    rnd = random.Random(6)
    lp = 0.0

    def sample(t):
        nonlocal lp
        noise = rnd.uniform(-1, 1)
        lp += 0.5 * (noise - lp)
        hiss = noise - lp  # the high half of the noise
        env = min(t / 0.015, 1.0) * math.exp(-t * 5.5)
        return 0.8 * hiss * env

    return normalised(synth(0.7, sample), 0.8)


def reverse_beep():
    # The reversing alarm: 1 kHz, half a second on, half off; whole cycles in each beep.
    def sample(t):
        p = t % 1.0
        if p >= 0.5:
            return 0.0
        env = min(p / 0.01, 1.0, (0.5 - p) / 0.01)
        return 0.5 * env * (math.sin(TAU * 1000 * t) + 0.25 * math.sin(TAU * 3000 * t))

    return synth(1.0, sample)


def tyre_squeal():
    # Rubber at the grip's limit: a wavering tone near 1.4 kHz over squeezed noise. The waver
    # and the tone repeat a whole number of times in the second; the noise is looped.
    rnd = random.Random(7)

    def make(n):
        noise = lowpass([rnd.uniform(-1, 1) for _ in range(n)], 0.6)
        out = []
        phase = 0.0
        for i in range(n):
            t = i / RATE
            f = 1400 + 90 * math.sin(TAU * 3 * t)
            phase += TAU * f / RATE
            out.append(0.35 * math.sin(phase) + 0.12 * math.sin(2 * phase) + 0.15 * noise[i])
        return out

    return normalised(looped(seconds(1.0), make), 0.6)


def city_ambience():
    # A quiet city: the low roar of distant traffic, swelling slowly, under a faint hum.
    rnd = random.Random(8)

    def make(n):
        roar = lowpass(lowpass([rnd.uniform(-1, 1) for _ in range(n)], 0.05), 0.2)
        out = []
        for i in range(n):
            t = i / RATE
            swell = 0.7 + 0.3 * math.sin(TAU * 0.25 * t)
            out.append(roar[i] * swell + 0.02 * math.sin(TAU * 100 * t))
        return out

    return normalised(looped(seconds(4.0), make), 0.3)


def fill():
    # Oil running into the tank: a gurgling rush, looped while the bar fills.
    rnd = random.Random(9)

    def make(n):
        rush = lowpass([rnd.uniform(-1, 1) for _ in range(n)], 0.12)
        out = []
        for i in range(n):
            t = i / RATE
            bubble = math.sin(TAU * 180 * t + 2.5 * math.sin(TAU * 7 * t))
            out.append(rush[i] * (0.7 + 0.3 * math.sin(TAU * 5 * t)) + 0.12 * bubble)
        return out

    return normalised(looped(seconds(1.0), make), 0.55)


def impact():
    # A hit: a low thump with the ring of struck steel on top. Played louder for harder hits.
    rnd = random.Random(10)

    def sample(t):
        thump = math.exp(-t * 18) * math.sin(TAU * 55 * t) + 0.5 * math.exp(-t * 60) * rnd.uniform(-1, 1)
        ring = math.exp(-t * 7) * (0.3 * math.sin(TAU * 420 * t) + 0.2 * math.sin(TAU * 1130 * t))
        return thump + ring

    return normalised(synth(0.8, sample), 0.9)


def scrape():
    # Steel dragged along a wall: gritty noise with a grinding edge, looped while it lasts.
    rnd = random.Random(11)

    def make(n):
        grit = [rnd.uniform(-1, 1) for _ in range(n)]
        body = lowpass(grit, 0.35)
        out = []
        for i in range(n):
            t = i / RATE
            grind = math.sin(TAU * 240 * t) * (0.5 + 0.5 * math.sin(TAU * 11 * t))
            out.append(0.6 * body[i] + 0.25 * grit[i] * abs(grind) + 0.15 * grind)
        return out

    return normalised(looped(seconds(1.0), make), 0.55)


def coin():
    # The cash counter: two bright bell notes, B5 then E6.
    def sample(t):
        s = 0.0
        for start, f in ((0.0, 987.77), (0.08, 1318.51)):
            u = t - start
            if u >= 0:
                s += math.exp(-u * 9) * (math.sin(TAU * f * u) + 0.3 * math.sin(TAU * 2 * f * u))
        return s

    return normalised(synth(0.6, sample), 0.7)


NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(note):
    """'A4', 'C#5', 'Bb3' -> Hz; 'r' is a rest."""
    name, rest = note[0], note[1:]
    semis = NOTE[name]
    if rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12)


def tune(melody, bass, beat, voice):
    """A melody and a bass line, each a list of (note or 'r', beats), over the same length."""
    total = sum(b for _, b in melody)
    n = seconds(total * beat)
    out = [0.0] * n

    def render(line, gain, wave_fn):
        start = 0
        for note, beats in line:
            length = seconds(beats * beat)
            if note != "r":
                f = freq(note)
                for i in range(length):
                    if start + i >= n:
                        break
                    t = i / RATE
                    env = envelope(i, length, seconds(0.01), seconds(0.06))
                    out[start + i] += gain * env * wave_fn(f, t)
            start += length

    render(melody, 0.32, voice)
    render(bass, 0.28, lambda f, t: math.sin(TAU * f * t) + 0.3 * math.sin(TAU * 2 * f * t))
    # Soft fade in and out so the station does not start or stop with a click.
    edge = seconds(0.05)
    for i in range(edge):
        out[i] *= i / edge
        out[n - 1 - i] *= i / edge
    return out


def square(f, t):
    return 0.6 if (f * t) % 1.0 < 0.5 else -0.6


def triangle(f, t):
    p = (f * t) % 1.0
    return 4 * abs(p - 0.5) - 1


def plucked(f, t):
    return math.exp(-t * 6) * (math.sin(TAU * f * t) + 0.4 * math.sin(TAU * 3 * f * t))


def radio1():
    # Upbeat pop in C major.
    m = [("E5", 1), ("G5", 1), ("C6", 2), ("B5", 1), ("G5", 1), ("A5", 2),
         ("F5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("D5", 2), ("C5", 2)]
    b = [("C3", 2), ("C3", 2), ("G2", 2), ("A2", 2), ("F2", 2), ("G2", 2), ("G2", 2), ("C3", 2)]
    return tune(m, b, 0.375, square)


def radio2():
    # A slow ballad in A minor.
    m = [("A4", 2), ("C5", 1), ("E5", 1), ("D5", 2), ("C5", 2),
         ("B4", 2), ("G4", 2), ("A4", 4)]
    b = [("A2", 4), ("F2", 4), ("G2", 4), ("A2", 4)]
    return tune(m, b, 0.4, triangle)


def radio3():
    # Country twang in G major.
    m = [("G4", 1), ("B4", 1), ("D5", 1), ("B4", 1), ("C5", 1), ("E5", 1), ("D5", 2),
         ("B4", 1), ("A4", 1), ("G4", 1), ("A4", 1), ("B4", 2), ("G4", 2)]
    b = [("G2", 2), ("D3", 2), ("C3", 2), ("G2", 2), ("G2", 2), ("D3", 2), ("D3", 2), ("G2", 2)]
    return tune(m, b, 0.33, plucked)


CLIPS = {
    "buttonclick": button_click,
    "indicator": indicator,
    "horn": horn,
    "busdoor": bus_door,
    "engine": engine_loop,
    "engine_high": engine_high,
    "airbrake": air_brake,
    "reverse": reverse_beep,
    "squeal": tyre_squeal,
    "ambience": city_ambience,
    "fill": fill,
    "impact": impact,
    "scrape": scrape,
    "coin": coin,
    "radio1": radio1,
    "radio2": radio2,
    "radio3": radio3,
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    total = 0
    for name, make in CLIPS.items():
        path, length = write(folder, name, make())
        size = os.path.getsize(path)
        total += size
        print(f"{name:12s} {length:6.3f} s {size:8d} bytes")
    print(f"total {total} bytes")


if __name__ == "__main__":
    main()
