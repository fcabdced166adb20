#!/usr/bin/env python3
"""Writes the finder's tick, resources/sounds/tick.wav: a click of 25 ms, a 2 kHz tone that
dies away fast, as a metal detector ticks. Uncompressed, so it starts the moment it is played.

The sound is our own, made here from a sine wave with Python's standard library only.
Run it again after changing the tone:  python3 scripts/make-tick-sound.py
"""
import math
import os
import struct
import sys
import wave

RATE = 44100
SECONDS = 0.025
FREQUENCY = 2000.0
DECAY = 0.005  # seconds for the tone to fall to 1/e
ATTACK = 0.0005  # seconds of fade-in, so the start does not pop
LEVEL = 0.8


def samples():
    for i in range(int(RATE * SECONDS)):
        t = i / RATE
        envelope = min(1.0, t / ATTACK) * math.exp(-t / DECAY)
        yield LEVEL * envelope * math.sin(2 * math.pi * FREQUENCY * t)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(root, "resources", "sounds", "tick.wav")
    with wave.open(target, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples()))
    print(target)


if __name__ == "__main__":
    sys.exit(main())
