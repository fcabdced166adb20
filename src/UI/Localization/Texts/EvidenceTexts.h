#pragma once

// Texts of what a device probably is, and why: X(accessor, key, english), as in L10n.h.
// Bluetooth: "evidence.ble.kind.<kind>" names a kind, "evidence.ble.<reason>" words a reason
// code of resources/bluetooth/device-kinds.json (whose "text" is the English here).
// Network hosts: the reason texts are the camera rules' wordings (resources/lan/camera-rules.json),
// keyed "evidence.reason." + the rule's reason code; %1 is the value the reason names.
#define LUMIVEX_TEXTS_EVIDENCE(X)                                                                                      \
    X(evidenceBleKindTracker, "evidence.ble.kind.tracker", "Tracker")                                                  \
    X(evidenceBleKindCamera, "evidence.ble.kind.camera", "Possible camera")                                            \
    X(evidenceBleKindAudio, "evidence.ble.kind.audio", "Headphones or speaker")                                        \
    X(evidenceBleKindUnknown, "evidence.ble.kind.unknown", "Unknown")                                                  \
    X(evidenceBleFindMyOfflineFinding, "evidence.ble.findMyOfflineFinding",                                            \
      "Sends Find My offline-finding frames (an AirTag or another Find My tag)")                                       \
    X(evidenceBleFindMyDeviceNetwork, "evidence.ble.findMyDeviceNetwork",                                              \
      "Sends Find My Device network frames (an Android tracker tag)")                                                  \
    X(evidenceBleSamsungTag, "evidence.ble.samsungTag", "Advertises the Samsung SmartTag service")                     \
    X(evidenceBleTileTag, "evidence.ble.tileTag", "Advertises the Tile tracker service")                               \
    X(evidenceBleChipoloTag, "evidence.ble.chipoloTag", "Advertises the Chipolo tracker service")                      \
    X(evidenceBleTagAppearance, "evidence.ble.tagAppearance", "Says it is a tag or a key ring")                        \
    X(evidenceBleTrackerName, "evidence.ble.trackerName", "Has the name of a tracker tag")                             \
    X(evidenceBleTuyaSetupBeacon, "evidence.ble.tuyaSetupBeacon",                                                      \
      "Sends Tuya Wi-Fi set-up beacons, as many Wi-Fi cameras do")                                                     \
    X(evidenceBleEspressifModule, "evidence.ble.espressifModule",                                                      \
      "Has an Espressif Wi-Fi module, as camera modules such as the ESP32-CAM do")                                     \
    X(evidenceBleWifiSetupBeacon, "evidence.ble.wifiSetupBeacon",                                                      \
      "Waits for Wi-Fi set-up over Bluetooth, as Wi-Fi cameras do")                                                    \
    X(evidenceBleCameraName, "evidence.ble.cameraName", "Has a name typical of a mini camera")                         \
    X(evidenceBleHeadphonesAppearance, "evidence.ble.headphonesAppearance",                                            \
      "Says it is headphones, a headset or earbuds")                                                                   \
    X(evidenceBleSpeakerAppearance, "evidence.ble.speakerAppearance", "Says it is a speaker")                          \
    X(evidenceBleApplePairing, "evidence.ble.applePairing", "Sends Apple's pairing frames of AirPods and Beats")       \
    X(evidenceBleFastPair, "evidence.ble.fastPair", "Offers Google Fast Pair, as most headphones and speakers do")     \
    X(evidenceBleAudioProfile, "evidence.ble.audioProfile",                                                            \
      "Offers an audio profile (sound output, headset or LE Audio)")                                                   \
    X(evidenceBleAudioName, "evidence.ble.audioName", "Has the name of headphones or a speaker")                       \
    X(evidenceScoreLikely, "evidence.score.likely", "likely camera")                                                   \
    X(evidenceScorePossible, "evidence.score.possible", "possible camera")                                             \
    X(evidenceScoreNone, "evidence.score.none", "no sign")                                                             \
    X(evidenceSigns, "evidence.signs", "Signs of a camera")                                                            \
    X(evidenceReasonRtspAnswer, "evidence.reason.rtspAnswer", "answers RTSP on %1")                                    \
    X(evidenceReasonOnvifDevice, "evidence.reason.onvifDevice", "ONVIF device")                                        \
    X(evidenceReasonHomeKitCamera, "evidence.reason.homeKitCamera", "HomeKit camera")                                  \
    X(evidenceReasonCameraService, "evidence.reason.cameraService", "announces the camera service %1")                 \
    X(evidenceReasonUpnpCamera, "evidence.reason.upnpCamera", "UPnP camera: %1")                                       \
    X(evidenceReasonCameraMaker, "evidence.reason.cameraMaker", "camera maker: %1")                                    \
    X(evidenceReasonCameraPort, "evidence.reason.cameraPort", "camera port %1 open")                                   \
    X(evidenceReasonRtspPort, "evidence.reason.rtspPort", "RTSP port %1 open")                                         \
    /* end */
