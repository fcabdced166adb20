#!/usr/bin/env python3
"""Start-up benchmark: process start to the start screen painted, and idle memory at the tabs.

Usage: bench/Startup/startup_bench.py [BUILD_DIR] [RUNS]
Runs the app offscreen with fresh config/data folders and no remote-configuration endpoint.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
app = os.path.join(build, "src", "App", "lumivex")


def run(mode, onboarded):
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LUMIVEX_STARTUP_PROBE=mode,
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"))
        if onboarded:
            os.makedirs(os.path.join(home, "config", "lumivex"))
            with open(os.path.join(home, "config", "lumivex", "preferences.json"), "w") as f:
                f.write('{"onboarding": true}')
        start = time.monotonic()
        out = subprocess.run([app], env=env, capture_output=True, text=True, timeout=60).stdout
        for line in out.splitlines():
            key, _, value = line.partition(" ")
            if key == "painted":
                return (float(value) - start) * 1000.0
            if key == "idle-rss-kb":
                return int(value) / 1024.0
    raise RuntimeError("the app printed no measurement: " + out)


run("painted", False)  # warm the page cache once
paint = [run("painted", False) for _ in range(runs)]
rss = [run("tabs", True) for _ in range(3)]
print(f"start screen painted: median {statistics.median(paint):.1f} ms, min {min(paint):.1f} ms, "
      f"max {max(paint):.1f} ms over {runs} runs (target <= 300 ms)")
print(f"idle memory at the tabs: median {statistics.median(rss):.1f} MiB resident over {len(rss)} runs")
