#pragma once

// Texts of the Bluetooth scan, the device finder and the scanner home screen:
// X(accessor, key, english), as in L10n.h.
#define LUMIVEX_TEXTS_BLUETOOTH(X)                                                                                     \
    X(scannerBluetoothMode, "scanner.bluetoothMode", "Bluetooth mode")                                                 \
    X(scannerPictureWifi, "scanner.pictureWifi", "Wi-Fi network scan")                                                 \
    X(scannerPictureBluetooth, "scanner.pictureBluetooth", "Bluetooth scan")                                           \
    X(detailsSearching, "details.searching", "Searching")                                                              \
    X(detailsKind, "details.kind", "Looks like")                                                                       \
    X(detailsKindWhy, "details.kindWhy", "Why?")                                                                       \
    X(detailsSoundUnavailable, "details.soundUnavailable", "The finding sound cannot be played on this device.")       \
    X(scannerFlooded, "scanner.flooded",                                                                               \
      "More than %1 devices are sending nearby, far more than a room holds: someone may be flooding the air. "         \
      "The %1 heard most recently are listed.")                                                                        \
    X(detailsTrendCloser, "details.trendCloser", "Getting closer")                                                     \
    X(detailsTrendFarther, "details.trendFarther", "Getting farther away")                                             \
    X(detailsTrendSteady, "details.trendSteady", "No change: keep moving")                                             \
    X(detailsSignalGraph, "details.signalGraph", "Signal strength over the last 30 seconds")                           \
    X(alertFound, "alert.found", "Found it. Well done!")                                                               \
    X(detailsTick, "details.tick", "Tick as it gets closer")                                                           \
    X(detailsTickDescription, "details.tickDescription",                                                               \
      "A click that comes faster the closer the device is, as a metal detector ticks")                                 \
    /* end */
