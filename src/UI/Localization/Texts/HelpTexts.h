#pragma once

// Texts of guides, FAQ, settings, sharing and the distance unit: X(accessor, key, english), as in L10n.h.
#define LUMIVEX_TEXTS_HELP(X)                                                                                          \
    X(helpSelected, "help.selected", "Selected")                                                                       \
    X(helpMailUnavailableTitle, "help.mailUnavailableTitle", "Cannot Send Mail")                                       \
    X(helpMailUnavailableMessage, "help.mailUnavailableMessage",                                                       \
      "No mail program is set up on this computer. You can write to us at %1.")                                        \
    X(helpLinkUnavailableTitle, "help.linkUnavailableTitle", "Cannot Open the Page")                                   \
    X(helpLinkUnavailableMessage, "help.linkUnavailableMessage", "No program on this computer could open %1.")         \
    X(guideDocumentMissing, "guide.documentMissing",                                                                   \
      "This guide cannot be shown: its document is missing or damaged.")                                               \
    X(faqDone, "faq.done", "Done")                                                                                     \
    X(faqNext, "faq.next", "Next")                                                                                     \
    X(faqCameraDetectionIntro, "faq.cameraDetectionIntro",                                                             \
      "In the Camera section of the app, you can use your phone's camera with an optional red, green, blue, or "       \
      "black-white filter overlay (user selectable). These filters help in detecting the glare from hidden camera "    \
      "lenses by providing a contrasting image.")                                                                      \
    X(faqCameraDetectionSteps, "faq.cameraDetectionSteps", "Steps to Detect Cameras:")                                 \
    X(faqCameraStep1Title, "faq.cameraStep1Title", "Prepare the Room:")                                                \
    X(faqCameraStep1Text, "faq.cameraStep1Text",                                                                       \
      "Turn off all lights, close the curtains, and make sure the room is in complete darkness.")                      \
    X(faqCameraStep2Title, "faq.cameraStep2Title", "Use the Camera Function:")                                         \
    X(faqCameraStep2Text, "faq.cameraStep2Text",                                                                       \
      "Turn on the camera function in the app and slowly move around the room. If you spot a red dot on the screen, "  \
      "it could be a camera lens. This method is effective for detecting cameras with infrared lights. For ordinary "  \
      "cameras, use a flashlight to look for reflective objects, as these could indicate the presence of a hidden "    \
      "camera.")                                                                                                       \
    X(faqWifiStep1Title, "faq.wifiStep1Title", "Disconnect Known Devices:")                                            \
    X(faqWifiStep1Text, "faq.wifiStep1Text",                                                                           \
      "Disconnect all known devices from the Wi-Fi network, leaving only the device you're using for the scan "        \
      "connected.")                                                                                                    \
    X(faqWifiStep2Title, "faq.wifiStep2Title", "Scan the Network:")                                                    \
    X(faqWifiStep2Text, "faq.wifiStep2Text", "Perform a network scan.")                                                \
    X(faqWifiStep3Title, "faq.wifiStep3Title", "Ignore Certain IP Addresses:")                                         \
    X(faqWifiStep3Text, "faq.wifiStep3Text",                                                                           \
      "Ignore devices with IP addresses in the format 192.168.X.1 (where X is any number).")                           \
    X(faqWifiStep4Title, "faq.wifiStep4Title", "Identify Suspicious Devices:")                                         \
    X(faqWifiStep4Text, "faq.wifiStep4Text", "If you see any suspicious devices, they could be spy cameras.")          \
    X(faqWifiStep5Title, "faq.wifiStep5Title", "Follow the Guides:")                                                   \
    X(faqWifiStep5Text, "faq.wifiStep5Text",                                                                           \
      "Refer to the app's guides for tips on locating hidden places where cameras may be installed.")                  \
    X(shareCopy, "share.copy", "Copy Text and Link")                                                                   \
    X(shareMail, "share.mail", "Send by E-mail")                                                                       \
    X(shareQrCode, "share.qrCode", "Show QR Code")                                                                     \
    X(shareCopied, "share.copied", "Copied to the clipboard.")                                                         \
    X(shareMailUnavailable, "share.mailUnavailable", "No mail program is set up on this computer.")                    \
    X(shareQrCodeFailed, "share.qrCodeFailed", "This text is too long for a QR code.")                                 \
    X(shareQrCodeHint, "share.qrCodeHint", "Scan the code with a phone's camera to open the link there.")              \
    X(shareMailSubject, "share.mailSubject", "Have a look at Lumivex")                                                 \
    X(titleBarDone, "titleBar.done", "Done")                                                                           \
    X(webPageDone, "webPage.done", "Done")                                                                             \
    X(webPageOffline, "webPage.offline", "%1 could not be loaded, so the copy that comes with the app is shown.")      \
    X(webPageInvalid, "webPage.invalid",                                                                               \
      "\"%1\" is not a valid web address, so the copy that comes with the app is shown.")                              \
    X(webPageUnavailable, "webPage.unavailable", "The page %1 cannot be loaded.")                                      \
    X(webPageEngineMissing, "webPage.engineMissing",                                                                   \
      "The web page viewer of Lumivex is missing (%1). Reinstall Lumivex to see the page from the web.")               \
    /* end */
