#pragma once

namespace lumivex {

class SceneDelegate;

// Measurement hooks for the start-up benchmark, switched on by LUMIVEX_STARTUP_PROBE:
// "painted" prints the monotonic time of the start screen's first paint and quits;
// "tabs" waits until the tabs are the root and idle, prints the resident memory, the CPU time
// and the shared libraries mapped ("mapped NAME"), and quits; "every-tab" the same after
// opening each tab once; "open-camera", "open-history", "open-guides", "open-map" (a tab),
// "open-guide" (a guide's PDF) and "open-web" (the web page at $LUMIVEX_PROBE_URL) open that
// screen for the first time once the tabs are idle and print the milliseconds to its paint;
// "inventory" waits until the start screen has given way, prints what the app found of its
// data (folder, sound, guides, web engine plugin, string table) and the texts on the screen,
// and quits.
void installStartupProbe(SceneDelegate& scene);

} // namespace lumivex
