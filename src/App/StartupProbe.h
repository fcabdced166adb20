#pragma once

namespace lumivex {

class SceneDelegate;

// Measurement hooks for the start-up benchmark, switched on by LUMIVEX_STARTUP_PROBE:
// "painted" prints the monotonic time of the start screen's first paint and quits;
// "tabs" waits until the tabs are the root and idle, prints the resident memory and quits;
// "inventory" waits until the start screen has given way, prints what the app found of its
// data (folder, sound, guides, string table) and the texts on the screen, and quits.
void installStartupProbe(SceneDelegate& scene);

} // namespace lumivex
