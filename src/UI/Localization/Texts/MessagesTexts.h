#pragma once

// Texts of errors and notices of every subsystem, on screens and on the command line: X(accessor, key, english), as in
// L10n.h.
// clang-format off
#define LUMIVEX_TEXTS_MESSAGES(X) \
    /* The store file cannot be used: what is wrong with which file ("%1"), and what to do */ \
    X(messagesStoreTitle, "messages.storeTitle", "The history cannot be opened") \
    X(messagesStoreCannotMakeFolder, "messages.storeCannotMakeFolder", \
      "The folder for the history file %1 cannot be made. Make sure its parent folder exists and can be written, " \
      "then start the app again.") \
    X(messagesStoreReadOnly, "messages.storeReadOnly", \
      "The history file %1 cannot be written: the file or its folder is read-only. Make both writable, then start " \
      "the app again.") \
    X(messagesStoreDamaged, "messages.storeDamaged", \
      "The history file %1 is damaged or is not a history file. It was left as it is: move it elsewhere to start a " \
      "new history.") \
    X(messagesStoreForeign, "messages.storeForeign", \
      "The file %1 belongs to another program, not to this app. It was left as it is: move it elsewhere to start a " \
      "new history.") \
    X(messagesStoreNewerSchema, "messages.storeNewerSchema", \
      "The history file %1 was written by a newer version of the app. It was left as it is: use the newer version, " \
      "or move the file elsewhere to start a new history.") \
    X(messagesStoreCannotOpen, "messages.storeCannotOpen", \
      "The history file %1 cannot be opened. It was left as it is: check the file and its folder, then start the " \
      "app again.") \
    X(messagesStoreDiskFull, "messages.storeDiskFull", \
      "The disk that holds the history file %1 is full. The app works, but scans are not saved until there is " \
      "room on the disk again.") \
    X(messagesQuit, "messages.quit", "Quit") \
    /* The history cannot be written while the app runs (a full disk): scans go on regardless */ \
    X(messagesHistoryNotKeptTitle, "messages.historyNotKeptTitle", "The history cannot be kept") \
    X(messagesHistoryNotSavedDiskFull, "messages.historyNotSavedDiskFull", \
      "The disk is full: this scan is not being saved to the history. The scan goes on and is saved once there " \
      "is room again.") \
    X(messagesHistoryNotSaved, "messages.historyNotSaved", \
      "This scan cannot be saved to the history right now. The scan goes on; saving is tried again.") \
    X(messagesFavoriteNotSaved, "messages.favoriteNotSaved", \
      "This device could not be saved as your own: the history file cannot be written. Try again once there is " \
      "room on the disk.") \
    /* The network sweep refused to start */ \
    X(messagesLanNotLocalNetwork, "messages.lanNotLocalNetwork", \
      "The network cannot be scanned: this device is not connected to a local network.") \
    /* The network sweep of lumivex-scan could not run: no network, the interface named ("%1") is missing or has */ \
    /* no address, the system refused it, or a socket failed */ \
    X(messagesLanNoNetwork, "messages.lanNoNetwork", \
      "This device is not connected to a network. Connect it, or name an interface with --interface.") \
    X(messagesLanNoSuchInterface, "messages.lanNoSuchInterface", "There is no network interface \"%1\".") \
    X(messagesLanNoAddress, "messages.lanNoAddress", \
      "The network interface has no IPv4 address. Connect it to a network, or name another with --interface.") \
    X(messagesLanPermission, "messages.lanPermission", \
      "The system does not allow this program to sweep the network.") \
    X(messagesLanSweepFailed, "messages.lanSweepFailed", "The network sweep failed. Try again.") \
    /* lumivex-scan cameras: what is wrong with the numbers after --bbox */ \
    X(messagesBoundingBoxFourNumbers, "messages.boundingBoxFourNumbers", \
      "--bbox wants four numbers: SOUTH,WEST,NORTH,EAST") \
    X(messagesBoundingBoxLatitudes, "messages.boundingBoxLatitudes", \
      "--bbox: SOUTH and NORTH are latitudes, from -90 to 90") \
    X(messagesBoundingBoxLongitudes, "messages.boundingBoxLongitudes", \
      "--bbox: WEST and EAST are longitudes, from -180 to 180") \
    X(messagesBoundingBoxSouthOfNorth, "messages.boundingBoxSouthOfNorth", \
      "--bbox: SOUTH is north of NORTH; give the southern edge first") \
    X(messagesBoundingBoxDateLine, "messages.boundingBoxDateLine", \
      "--bbox: WEST is east of EAST; a box across the date line is not supported, ask for each side of it (up to " \
      "180 and from -180) separately") \
    /* The sweep ran without ARP requests of its own ("%1": the network helper's path) */ \
    X(messagesSweepMayMissDevices, "messages.sweepMayMissDevices", \
      "This sweep may have missed devices: it could not ask every address directly. For a complete sweep, give the " \
      "network helper its permission: sudo setcap cap_net_raw+p %1") \
    X(messagesSweepHelperMissing, "messages.sweepHelperMissing", \
      "This sweep may have missed devices: it could not ask every address directly, and the network helper is " \
      "missing (looked for %1). Install Lumivex from its package for a complete sweep.") \
    /* The data folder of the installed app is missing ("%1": where it was looked for) */ \
    X(messagesDataMissingTitle, "messages.dataMissingTitle", "Lumivex cannot start") \
    X(messagesDataMissing, "messages.dataMissing", \
      "Lumivex cannot find its data folder (looked in %1). Install Lumivex again to repair it.") \
    /* A second start of the app, on the command line */ \
    X(messagesAlreadyRunning, "messages.alreadyRunning", "Lumivex is already running: its window was brought to the front.") \
    /* end */
// clang-format on
