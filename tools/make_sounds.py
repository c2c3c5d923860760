#!/usr/bin/env python3
"""Generates the game's sound clips: short effects and one music loop.

Every clip is synthesised here from sines and simple envelopes, so the output is the same on
every run and the project ships no recorded or third-party audio. Writes 22050 Hz mono
16-bit PCM WAV files into assets/resources/sounds/.

    python3 tools/make_sounds.py [--out DIR]
"""
import argparse
import math
import os
import struct
import wave

RATE = 22050
PEAK = 0.55  # of full scale: leaves headroom when several clips overlap


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def envelope(i, n, attack, release):
    """Linear attack, exponential-ish decay to zero at the last sample."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    if i < a:
        return i / a
    tail = n - i
    if tail < r:
        return (tail / r) ** 2
    return 1.0


def tone(freq, seconds, *, to=None, harmonics=(1.0,), attack=0.004, release=None, decay=0.0, vibrato=0.0):
    """A note: optional glide to `to` Hz, a few harmonics, an attack and a release."""
    n = int(round(seconds * RATE))
    release = seconds * 0.6 if release is None else release
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if to is None else freq * (to / freq) ** (i / max(1, n - 1))
        if vibrato:
            f *= 1 + 0.006 * math.sin(2 * math.pi * vibrato * t)
        phase += 2 * math.pi * f / RATE
        s = sum(h * math.sin((k + 1) * phase) for k, h in enumerate(harmonics))
        s /= sum(abs(h) for h in harmonics)
        if decay:
            s *= math.exp(-decay * t)
        out.append(s * envelope(i, n, attack, release))
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    length = max(int(round(o * RATE)) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * length
    for t, o in zip(tracks, offsets):
        start = int(round(o * RATE))
        for i, s in enumerate(t):
            out[start + i] += s
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def normalise(samples, peak=PEAK):
    m = max((abs(s) for s in samples), default=0.0)
    if m == 0:
        return samples
    return [s * peak / m for s in samples]


def note(name):
    """Equal-tempered frequency of a note such as 'A4' or 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((base + 12 * (octave - 4)) / 12)


BELL = (1.0, 0.35, 0.12, 0.05)
SOFT = (1.0, 0.2)
WOOD = (1.0, 0.5, 0.25)


def chime(names, step, length, harmonics=BELL, decay=6.0):
    notes = [tone(note(n), length, harmonics=harmonics, decay=decay, release=length * 0.5) for n in names]
    return mix(*notes, offsets=[i * step for i in range(len(notes))])


# ---- effects ----

def click():
    return tone(1800, 0.035, to=1200, harmonics=WOOD, attack=0.001, release=0.03, decay=60)


def select():
    return tone(note("E5"), 0.09, to=note("A5"), harmonics=SOFT, attack=0.002, release=0.07, decay=20)


def on_board():
    return seq(tone(note("C5"), 0.05, harmonics=WOOD, attack=0.001, decay=40),
               tone(note("G5"), 0.1, harmonics=WOOD, attack=0.001, decay=30))


def on_bottom():
    return tone(note("A4"), 0.14, to=note("D4"), harmonics=SOFT, attack=0.003, release=0.1, decay=15)


def replay():
    return chime(["G5", "E5", "C5"], 0.06, 0.18, harmonics=SOFT, decay=12)


def complete():
    return chime(["C5", "E5", "G5", "C6"], 0.09, 0.45, decay=5)


def coin():
    return seq(tone(note("B5"), 0.07, harmonics=BELL, attack=0.001, decay=10, release=0.02),
               tone(note("E6"), 0.28, harmonics=BELL, attack=0.001, decay=9))


def blup():
    return tone(300, 0.12, to=720, harmonics=SOFT, attack=0.002, release=0.07, decay=12)


def menus():
    return chime(["D5", "A5"], 0.07, 0.22, harmonics=SOFT, decay=10)


def wrong():
    return seq(tone(note("D#4"), 0.12, harmonics=(1.0, 0.0, 0.3, 0.0, 0.1), attack=0.004, release=0.05),
               tone(note("A3"), 0.2, harmonics=(1.0, 0.0, 0.3, 0.0, 0.1), attack=0.004, release=0.12))


def delete():
    return tone(900, 0.1, to=260, harmonics=WOOD, attack=0.001, release=0.08, decay=18)


def button_clic():
    return tone(1400, 0.045, to=900, harmonics=SOFT, attack=0.001, release=0.035, decay=45)


def buy_help():
    return chime(["G5", "B5", "D6"], 0.05, 0.25, decay=9)


def error_word():
    return seq(tone(note("E4"), 0.09, harmonics=(1.0, 0.0, 0.25), attack=0.003, release=0.04),
               silence(0.03),
               tone(note("C4"), 0.16, harmonics=(1.0, 0.0, 0.25), attack=0.003, release=0.1))


def win_quiz():
    return chime(["C5", "G5", "E5", "C6", "G6"], 0.08, 0.5, decay=4.5)


def gratz():
    return chime(["F5", "A5", "C6", "F6"], 0.07, 0.4, decay=5)


def coin_collected():
    return chime(["A5", "E6"], 0.06, 0.3, decay=8)


# ---- music ----

def music_main():
    """Eight beats at 150 bpm over C, A minor, F and G: loops seamlessly (every note ends
    inside the loop, and each starts from silence)."""
    beat = 60.0 / 150
    total = int(round(8 * beat * RATE))
    out = [0.0] * total
    chords = [("C3", ["C4", "E4", "G4", "E4"]), ("A2", ["A3", "C4", "E4", "C4"]),
              ("F2", ["F3", "A3", "C4", "A3"]), ("G2", ["G3", "B3", "D4", "B3"])]

    def put(samples, at):
        start = int(round(at * RATE))
        for i, s in enumerate(samples):
            if start + i < total:
                out[start + i] += s

    for c, (bass, arp) in enumerate(chords):
        t0 = c * 2 * beat
        put([s * 0.9 for s in tone(note(bass), 2 * beat * 0.95, harmonics=(1.0, 0.3), attack=0.01,
                                   release=0.3, decay=1.2)], t0)
        for k, n in enumerate(arp):
            put([s * 0.45 for s in tone(note(n), beat * 0.5 * 0.95, harmonics=BELL, attack=0.003,
                                        decay=6, release=0.08)], t0 + k * beat * 0.5)
        # A light melody note on each chord's second beat.
        put([s * 0.35 for s in tone(note(arp[2]) * 2, beat * 0.9, harmonics=SOFT, attack=0.01, decay=3,
                                    release=0.2, vibrato=5)], t0 + beat)
    return out


CLIPS = {
    # framework: the default button click and the effects list
    "click": click, "select": select, "on_board": on_board, "on_bottom": on_bottom,
    "replay": replay, "complete": complete, "coin": coin,
    # the named sounds of the picture quiz
    "blup": blup, "menus": menus, "wrong": wrong, "delete": delete,
    # the emoji menu's clips
    "button_clic": button_clic, "buy_help": buy_help, "error_word": error_word, "win_quiz": win_quiz,
    # the spare lists
    "gratz": gratz, "coin_collected": coin_collected,
    # music
    "music_main": music_main,
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "assets", "resources", "sounds")
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=default_out)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in CLIPS.items():
        samples = normalise(make(), 0.45 if name.startswith("music") else PEAK)
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        print(f"{name}.wav  {len(samples) / RATE:.3f} s  {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
