#pragma once

// Texts of watching for trackers (the settings switch, the alert, its screen and lumivex-scan
// watch): X(accessor, key, english), as in L10n.h.
#define LUMIVEX_TEXTS_WATCH(X)                                                                                         \
    X(settingsWatch, "settings.watch", "Watch for trackers")                                                           \
    X(settingsWatchOn, "settings.watchOn", "On")                                                                       \
    X(settingsWatchOff, "settings.watchOff", "Off")                                                                    \
    X(settingsWatchDescription, "settings.watchDescription",                                                           \
      "Scans for Bluetooth trackers every 5 minutes and warns you when one travels with you; the sightings stay on "   \
      "this computer and are deleted after 30 days.")                                                                  \
    X(settingsWatchClear, "settings.watchClear", "Clear tracker sightings")                                            \
    X(settingsWatchCleared, "settings.watchCleared", "Tracker sightings cleared.")                                     \
    X(settingsWatchClearFailed, "settings.watchClearFailed",                                                           \
      "The sightings could not be cleared: %1 Try again, or close other Lumivex windows first.")                       \
    X(watchAlertTitle, "watch.alertTitle", "A tracker seems to travel with you")                                       \
    X(watchActionShow, "watch.actionShow", "Show")                                                                     \
    X(watchActionMine, "watch.actionMine", "It's mine")                                                                \
    X(watchFamilyFindMy, "watch.family.findMy", "A Find My tracker (an AirTag or similar)")                            \
    X(watchFamilyFindMyDevice, "watch.family.findMyDevice", "An Android tracker (Find My Device network)")             \
    X(watchFamilySamsung, "watch.family.samsung", "A Samsung SmartTag")                                                \
    X(watchFamilyOther, "watch.family.other", "A Bluetooth tracker")                                                   \
    X(watchPlaceNetwork, "watch.placeNetwork", "network %1")                                                           \
    X(watchPlacePosition, "watch.placePosition", "%1, %2 (within %3 m)")                                               \
    X(watchPlaceUnknown, "watch.placeUnknown", "place unknown")                                                        \
    X(watchSeparated, "watch.separated", "away from its owner")                                                        \
    X(watchWithOwner, "watch.withOwner", "near its owner")                                                             \
    X(watchSeparationUnknown, "watch.separationUnknown", "owner not known")                                            \
    X(watchScreenTitle, "watch.screenTitle", "Tracker")                                                                \
    X(watchSince, "watch.since", "Traveling with you since %1")                                                        \
    X(watchSightings, "watch.sightings", "Sightings")                                                                  \
    X(watchSighting, "watch.sighting", "%1 – %2 · %3 · %4")                                                            \
    X(watchTrail, "watch.trail", "Where it was heard")                                                                 \
    X(watchNoTrail, "watch.noTrail", "No position was known for these sightings; they are told apart by network.")     \
    X(watchReasons, "watch.reasons", "Why it is a tracker")                                                            \
    X(watchFind, "watch.find", "Find it")                                                                              \
    X(watchMarkedMine, "watch.markedMine", "Marked as yours: it will not warn you again.")                             \
    X(watchNotMine, "watch.notMine", "Not mine")                                                                       \
    X(watchBanner, "watch.banner", "A tracker seems to travel with you.")                                              \
    X(watchNothing, "watch.nothing", "No tracker has traveled with you.")                                              \
    X(watchOff, "watch.off",                                                                                           \
      "Watching for trackers is off. Switch on \u201cWatch for trackers\u201d in the settings of Lumivex to start "    \
      "it.")                                                                                                           \
    X(watchRadioProblem, "watch.radioProblem", "Watching for trackers cannot scan: %1")                                \
    /* end */
