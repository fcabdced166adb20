#!/usr/bin/env python3
"""Start-up benchmark: start to the start screen painted, resident memory at the tabs when idle
after start and after opening every tab once, and the first opening of each heavy screen (web
page, a guide's PDF, camera, map) to painted. Wall time with CPU time beside it.

Usage: bench/Startup/startup_bench.py [--build BUILD_DIR] [--peer APP] [--runs N] [--pin CPU]

--peer APP: another build of the app (for example main's, built in a separate build folder)
            measured in the same run, on the same inputs, alternating with ours.
--pin CPU:  every run under `taskset -c CPU` (default 0; "none" to let it float).

Every run is offscreen, with fresh config/data/cache folders, onboarding done (except for the
paint of the start screen, which is a first start) and product settings that point every network
service at a closed port on the loopback; the web page comes from a server of this script on
127.0.0.1. Memory is VmRSS of the app itself, read by the app (the start-up probe,
LUMIVEX_STARTUP_PROBE) two seconds after it went idle.

What it does not measure: the web engine's helper processes (Chromium's zygote and renderer;
their resident memory is not in the app's VmRSS), the memory of a real camera session (runs
here have no camera: the camera tab opens Qt Multimedia and reports that there is none), the
tiles of a real map server (the tile server is a closed port, so the tile cache stays empty),
shared pages counted once per process as VmRSS counts them (PSS would split them), GL drivers
(offscreen has no GL context; under X11 with Mesa a GL context maps llvmpipe and LLVM), and
time to the first camera frame or the first map tile, and a first camera opening with no
GStreamer registry yet (the very first run on a machine: about 1.2 s more here).
"""
import argparse
import http.server
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
parser = argparse.ArgumentParser()
parser.add_argument("--build", default=os.path.join(here, "..", "..", "build"))
parser.add_argument("--peer", help="another app binary measured beside ours")
parser.add_argument("--runs", type=int, default=5)
parser.add_argument("--pin", default="0")
args = parser.parse_args()

ours = os.path.join(args.build, "src", "App", "lumivex")
apps = [("this build", ours)] + ([("peer", args.peer)] if args.peer else [])
resources_dir = os.path.abspath(os.path.join(here, "..", "..", "resources"))


class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"<html><body><h1>Privacy Policy</h1><p>Scans stay on this computer.</p></body></html>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Page)
threading.Thread(target=server.serve_forever, daemon=True).start()
page_url = f"http://127.0.0.1:{server.server_address[1]}/privacy-policy"
# GStreamer's plugin registry, kept between runs as a user's cache keeps it (a fresh one costs
# over a second at the camera's first opening); warmed by the first runs below.
gst_home = tempfile.TemporaryDirectory()
gst_registry = os.path.join(gst_home.name, "registry.bin")


def run(app, mode, onboarded=True):
    """One start of `app` with the probe `mode`: (wall ms, child CPU ms, {key: value})."""
    with tempfile.TemporaryDirectory() as home:
        config = os.path.join(home, "product.json")
        with open(config, "w") as f:
            f.write('{"tileUrl": "http://127.0.0.1:9/{z}/{x}/{y}.png",'
                    ' "overpassEndpoint": "http://127.0.0.1:9/api/interpreter"}')
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LUMIVEX_STARTUP_PROBE=mode, LUMIVEX_CONFIG=config,
                   LUMIVEX_PROBE_URL=page_url, XDG_RUNTIME_DIR=home, GST_REGISTRY=gst_registry,
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"))
        if app != ours:
            env.setdefault("LUMIVEX_RESOURCES", resources_dir)
        if onboarded:
            os.makedirs(os.path.join(home, "config", "lumivex"))
            with open(os.path.join(home, "config", "lumivex", "preferences.json"), "w") as f:
                f.write('{"onboarding": true}')
        command = [app, "--radio", "sim:" + os.path.join(resources_dir, "bluetooth", "room.json")]
        if args.pin != "none":
            command = ["taskset", "-c", args.pin] + command
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.monotonic()
        try:
            out = subprocess.run(command, env=env, capture_output=True, text=True, timeout=90).stdout
        except subprocess.TimeoutExpired:  # a build whose probe lacks this mode
            out = ""
        wall = (time.monotonic() - start) * 1000.0
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = ((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)) * 1000.0
        values = {"start": start}
        for line in out.splitlines():
            key, _, value = line.partition(" ")
            if key == "mapped":
                values.setdefault("mapped", []).append(value)
            elif key:
                values[key] = value
        return wall, cpu, values


def median(values):
    return statistics.median(values) if values else float("nan")


def describe(values, unit):
    if not values:
        return "no figure"
    return f"median {median(values):.1f} {unit} (min {min(values):.1f}, max {max(values):.1f})"


heavy = ("libQt6WebEngineCore", "libQt6Quick.", "libQt6Qml.", "libgstreamer-1.0", "libLLVM", "libQt6Pdf.",
         "libQt6Multimedia.", "libQt6Positioning.")

for _, app in apps:  # warm the page cache and GStreamer's registry once
    run(app, "painted", onboarded=False)
    run(app, "open-camera")

results = {name: {} for name, _ in apps}
for _ in range(args.runs):
    for name, app in apps:  # alternating, so that a busy moment of the machine hits both
        r = results[name]
        wall, cpu, v = run(app, "painted", onboarded=False)
        if "painted" in v:
            r.setdefault("painted", []).append((float(v["painted"]) - v["start"]) * 1000.0)
        for mode, key in (("tabs", "idle-rss-kb"), ("every-tab", "every-tab-rss-kb")):
            wall, cpu, v = run(app, mode)
            if key in v:
                r.setdefault(key, []).append(int(v[key]) / 1024.0)
                r.setdefault(key + "-cpu", []).append(float(v.get("cpu-ms", "nan")))
                r[key + "-mapped"] = v.get("mapped", [])
        for screen in ("web", "guide", "camera", "map"):
            wall, cpu, v = run(app, "open-" + screen)
            if "opened" in v:
                r.setdefault("open-" + screen, []).append(float(v["opened"]))
                r.setdefault("open-" + screen + "-cpu", []).append(cpu)
            if "web-page" in v:
                r.setdefault("web-page", []).append(float(v["web-page"]))
            if "rss-kb" in v:
                r.setdefault("open-" + screen + "-rss", []).append(int(v["rss-kb"]) / 1024.0)

pin = f"pinned to CPU {args.pin}" if args.pin != "none" else "not pinned"
print(f"{args.runs} runs of each, {pin}, offscreen; wall time (CPU time of the whole process beside it)")
for name, app in apps:
    r = results[name]
    print(f"\n{name}: {app}")
    print(f"  start screen painted:           {describe(r.get('painted', []), 'ms')} (target <= 300 ms)")
    for key, label, target in (("idle-rss-kb", "resident, tabs idle after start", "<= 45 MiB"),
                               ("every-tab-rss-kb", "resident after every tab once ", "<= 100 MiB")):
        print(f"  {label}: {describe(r.get(key, []), 'MiB')} (target {target}); "
              f"process CPU {median(r.get(key + '-cpu', [])):.0f} ms")
    for screen in ("web", "guide", "camera", "map"):
        print(f"  first opening, {screen:6s} painted: {describe(r.get('open-' + screen, []), 'ms')}; "
              f"resident then {median(r.get('open-' + screen + '-rss', [])):.1f} MiB; "
              f"process CPU {median(r.get('open-' + screen + '-cpu', [])):.0f} ms (whole run)")
    print(f"  web page from the loopback site loaded: {describe(r.get('web-page', []), 'ms')}")
    mapped = r.get("idle-rss-kb-mapped", [])
    if mapped:
        print("  heavy libraries mapped at idle after start: "
              + (", ".join(sorted(m for m in mapped if m.startswith(heavy))) or "none"))
    else:
        print("  (this build does not list its mapped libraries)")
server.shutdown()
