#pragma once

// Texts of the Wi-Fi scan, host details and the history screens: X(accessor, key, english), as in L10n.h.
// clang-format off
#define LUMIVEX_TEXTS_WIFI(X) \
    X(wifiNew, "wifi.new", "New") \
    X(wifiNewAccessible, "wifi.newAccessible", "New since the last scan of this network") \
    X(wifiScanFailed, "wifi.scanFailed", "The network could not be scanned.") \
    X(wifiMakerDevice, "wifi.makerDevice", "%1 device") \
    X(detailsMaker, "details.maker", "Maker") \
    X(wifiNotConnected, "wifi.notConnected", \
      "This device is not connected to a network. Connect it to the Wi-Fi you want to check, then try again.") \
    X(wifiNotPrivate, "wifi.notPrivate", \
      "This network is not a private one (its addresses are public), so it is not scanned. Connect to the " \
      "local Wi-Fi you want to check, then try again.") \
    X(wifiNoPermission, "wifi.noPermission", \
      "The system did not allow the network probes. Reinstall Lumivex with its network helper, then try again.") \
    X(wifiClientIsolation, "wifi.clientIsolation", \
      "Only the router answered: this network may hide its devices from each other, so a camera on it would not " \
      "show up here. The Bluetooth scan and the camera view still work.") \
    X(wifiEvidenceFailed, "wifi.evidenceFailed", "Not every device could be checked for signs of a camera.") \
    X(historyReadFailed, "history.readFailed", "The history could not be read.") \
    X(historyDeleteButton, "history.deleteButton", "Delete history") \
    X(historyDeleteWifiTitle, "history.deleteWifiTitle", "Delete all Wi-Fi scans?") \
    X(historyDeleteBluetoothTitle, "history.deleteBluetoothTitle", "Delete all Bluetooth scans?") \
    X(historyDeleteMessage, "history.deleteMessage", "This cannot be undone.") \
    X(historyDeleteScanTitle, "history.deleteScanTitle", "Delete this scan?") \
    X(historyDeleteScanButton, "history.deleteScanButton", "Delete this scan") \
    X(historyDelete, "history.delete", "Delete") \
    X(splitChooseRow, "split.chooseRow", "Choose a row to see its details here.")
// clang-format on
