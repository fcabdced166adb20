#!/usr/bin/env python3
"""Runs a command and reports when its host lines came out.

    linetimes.py LABEL [--self ADDRESS] [--addresses FILE] -- COMMAND...

Prints one line: LABEL, exit code, hosts listed (each address once: arp-scan repeats the
ones that answer twice), seconds to the first and the last new host line, seconds until the
command exited, and the CPU seconds (user + system) the command used. A host line is one
that starts with an address (arp-scan), with {"ip":"ADDRESS" (lumivex-scan --json) or with
"Nmap scan report for". --self leaves out the scanning machine's own address (lumivex-scan
and nmap list it, arp-scan does not); --addresses writes the addresses listed to FILE, one a
line, so that the tools' results can be compared.
"""
import os
import re
import subprocess
import sys
import time

host_line = re.compile(r'^(?:\{"ip":"|Nmap scan report for )?(\d+\.\d+\.\d+\.\d+)\b')


def main():
    label = sys.argv[1]
    options = sys.argv[2:sys.argv.index("--")]
    command = sys.argv[sys.argv.index("--") + 1:]
    own = options[options.index("--self") + 1] if "--self" in options else None
    listing = options[options.index("--addresses") + 1] if "--addresses" in options else None
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    stamps = []
    addresses = []
    for line in process.stdout:
        match = host_line.match(line)
        if match and match.group(1) != own and match.group(1) not in addresses:
            stamps.append(time.monotonic() - start)
            addresses.append(match.group(1))
    _, status, usage = os.wait4(process.pid, 0)
    total = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    first = stamps[0] if stamps else float("nan")
    last = stamps[-1] if stamps else float("nan")
    cpu = usage.ru_utime + usage.ru_stime
    if listing:
        with open(listing, "w") as out:
            out.write("".join(a + "\n" for a in addresses))
    print(f"{label}\t{code}\t{len(stamps)}\t{first:.3f}\t{last:.3f}\t{total:.3f}\t{cpu:.3f}")


if __name__ == "__main__":
    main()
