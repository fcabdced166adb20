#!/usr/bin/env python3
"""Runs a command and reports when its host lines came out.

    linetimes.py LABEL -- COMMAND...

Prints one line: LABEL, exit code, hosts listed, seconds to the first and the last host
line, and seconds until the command exited. A host line is one that starts with an address
(arp-scan), with {"ip":"ADDRESS" (lumivex-scan --json) or with "Nmap scan report for".
"""
import re
import subprocess
import sys
import time

host_line = re.compile(r'^(\{"ip":"|Nmap scan report for )?\d+\.\d+\.\d+\.\d+\b')


def main():
    label = sys.argv[1]
    command = sys.argv[sys.argv.index("--") + 1:]
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    stamps = []
    for line in process.stdout:
        if host_line.match(line):
            stamps.append(time.monotonic() - start)
    code = process.wait()
    total = time.monotonic() - start
    first = stamps[0] if stamps else float("nan")
    last = stamps[-1] if stamps else float("nan")
    print(f"{label}\t{code}\t{len(stamps)}\t{first:.3f}\t{last:.3f}\t{total:.3f}")


if __name__ == "__main__":
    main()
