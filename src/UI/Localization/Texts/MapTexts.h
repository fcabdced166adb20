#pragma once

// Texts of the map tab: X(accessor, key, english), as in L10n.h.
#define LUMIVEX_TEXTS_MAP(X)                                                                                           \
    X(mapAll, "map.all", "All")                                                                                        \
    X(mapCameras, "map.cameras", "Cameras")                                                                            \
    X(mapMyDevices, "map.myDevices", "My Devices")                                                                     \
    X(mapDistance, "map.distance", "Distance")                                                                         \
    X(mapDistanceSignal, "map.distanceSignal", "Distance by signal")                                                   \
    X(mapDistanceHere, "map.distanceHere", "Distance from here")                                                       \
    X(mapPrompt, "map.prompt",                                                                                         \
      "This screen displays and tracks \n"                                                                             \
      "devices you have added to your \n"                                                                              \
      "favorites on the results screen \n"                                                                             \
      "for Bluetooth devices")                                                                                         \
    X(mapAttribution, "map.attribution", "Map data \u00A9 OpenStreetMap contributors")                                 \
    X(mapCameraTitle, "map.cameraTitle", "Camera %1")                                                                  \
    X(mapCamerasNotLoaded, "map.camerasNotLoaded", "Cameras could not be loaded")                                      \
    X(mapPositionUnknown, "map.positionUnknown", "Your position is unknown")                                           \
    X(mapClose, "map.close", "Close")                                                                                  \
    X(mapCamerasOffline, "map.camerasOffline",                                                                         \
      "Cameras could not be loaded: the camera server cannot be reached. Check the internet connection.")              \
    X(mapCamerasBusy, "map.camerasBusy",                                                                               \
      "Cameras could not be loaded: the camera server is busy. It is asked again in a few minutes.")                   \
    X(mapTilesNotLoaded, "map.tilesNotLoaded",                                                                         \
      "The map could not be loaded: the map server cannot be reached or refuses. Without internet, an offline map "    \
      "(an MBTiles file) can be set up as \"tiles\": \"mbtiles:FILE\" in the settings file.")                          \
    X(mapTryAgain, "map.tryAgain", "Try again")                                                                        \
    /* end */
