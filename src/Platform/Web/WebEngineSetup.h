#pragma once

namespace lumivex {

// Settings Qt WebEngine needs before the application object exists: no GPU (the machines this
// runs on may have none, and Chromium's GPU process then fails), and no Chromium sandbox when
// running as root, which Chromium refuses otherwise. Values already in the environment win.
void prepareWebEngineEnvironment();

} // namespace lumivex
