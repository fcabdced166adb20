#pragma once

// Texts of what a device probably is, and why: X(accessor, key, english), as in L10n.h.
// The reason texts are the camera rules' wordings (resources/lan/camera-rules.json), keyed
// "evidence.reason." + the rule's reason code; %1 is the value the reason names.
#define LUMIVEX_TEXTS_EVIDENCE(X)                                                                                      \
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
