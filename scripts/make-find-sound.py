#!/usr/bin/env python3
"""Writes the finding sound, resources/sounds/findSound.mp3: one second of two alternating
high beeps that a person hears across a room, faded in and out so the loop does not click.

The sound is our own, made here from sine waves; `lame` (Debian package "lame") encodes it.
Run it again after changing the tones:  python3 scripts/make-find-sound.py
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
BEEPS = [(2800.0, 0.18), (None, 0.07), (3400.0, 0.18), (None, 0.07), (2800.0, 0.18), (None, 0.32)]
FADE = 0.008  # seconds of fade at each edge of a beep
LEVEL = 0.7


def samples():
    for frequency, seconds in BEEPS:
        count = int(RATE * seconds)
        fade = int(RATE * FADE)
        for i in range(count):
            if frequency is None:
                yield 0.0
                continue
            edge = min(1.0, i / fade, (count - 1 - i) / fade)
            yield LEVEL * edge * math.sin(2 * math.pi * frequency * i / RATE)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(root, "resources", "sounds", "findSound.mp3")
    with tempfile.TemporaryDirectory() as folder:
        wav = os.path.join(folder, "findSound.wav")
        with wave.open(wav, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples()))
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "64", "--noreplaygain", wav, target], check=True)
    print(target)


if __name__ == "__main__":
    sys.exit(main())
