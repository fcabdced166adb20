#pragma once

#include "UI/Localization/Catalogue.h"
#include "UI/Localization/Texts/AccessibilityTexts.h"
#include "UI/Localization/Texts/BluetoothTexts.h"
#include "UI/Localization/Texts/CameraTexts.h"
#include "UI/Localization/Texts/EvidenceTexts.h"
#include "UI/Localization/Texts/HelpTexts.h"
#include "UI/Localization/Texts/MapTexts.h"
#include "UI/Localization/Texts/MessagesTexts.h"
#include "UI/Localization/Texts/ReportTexts.h"
#include "UI/Localization/Texts/WatchTexts.h"
#include "UI/Localization/Texts/WiFiTexts.h"

#include <QString>

#include <cstddef>

// Every text the user reads, by key, with its English (development-language) text.
// X(accessor, key, english). Translators work on resources/translations/<language>/*.ts,
// whose source texts are these keys; a key a table lacks shows the English text.
#define LUMIVEX_TEXTS_CORE(X)                                                                                             \
    /* Tab bar */                                                                                                         \
    X(tabBarScan, "tabBar.scan", "Scan")                                                                                  \
    X(tabBarCamera, "tabBar.camera", "Camera")                                                                            \
    X(tabBarHistory, "tabBar.history", "History")                                                                         \
    X(tabBarGuide, "tabBar.guide", "Guide")                                                                               \
    X(tabBarMap, "tabBar.map", "Map")                                                                                     \
    /* Onboarding */                                                                                                      \
    X(onboardingHiddenCamera, "onboarding.hiddenCamera",                                                                  \
      "Hidden Camera \n"                                                                                                  \
      "Finder")                                                                                                           \
    X(onboardingHiddenCameraDescription, "onboarding.hiddenCameraDescription",                                            \
      "Tool for spy \n"                                                                                                   \
      "camera detection")                                                                                                 \
    X(onboardingWiFiBluetooth, "onboarding.wiFiBluetooth",                                                                \
      "Wi-Fi & Bluetooth \n"                                                                                              \
      "Detector")                                                                                                         \
    X(onboardingWiFiBluetoothDescription, "onboarding.wiFiBluetoothDescription",                                          \
      "Detect suspicious network \n"                                                                                      \
      "and Bluetooth devices around you")                                                                                 \
    X(onboardingLensDetection, "onboarding.lensDetection",                                                                \
      "Lens \n"                                                                                                           \
      "Detection")                                                                                                        \
    X(onboardingLensDetectionDescription, "onboarding.lensDetectionDescription",                                          \
      "Scan room for hidden \n"                                                                                           \
      "spy cameras")                                                                                                      \
    X(actionContinue, "action.continue", "Continue")                                                                      \
    /* Alerts */                                                                                                          \
    X(alertBluetoothTitle, "alert.bluetoothTitle", "Bluetooth Permission")                                                \
    X(alertBluetoothSubtitle, "alert.bluetoothSubtitle",                                                                  \
      "Bluetooth must be enabled for detecting hidden cameras. Please set bluetooth permission in settings for work")     \
    X(alertLocationTitle, "alert.locationTitle", "Location Permission")                                                   \
    X(alertLocationSubtitle, "alert.locationSubtitle",                                                                    \
      "Please set location usage permission in settings for track Bluetooth devices on the map")                          \
    X(alertLocationHowTo, "alert.locationHowTo",                                                                          \
      "This desktop has no location settings to open. Lumivex takes the position from the GeoClue service: install "      \
      "and start it (Debian package geoclue-2.0) and allow Lumivex when asked, or start Lumivex with --position "         \
      "LAT,LON.")                                                                                                         \
    X(alertCamera, "alert.camera", "Camera Permission")                                                                   \
    X(alertCameraSubtitle, "alert.cameraSubtitle",                                                                        \
      "The app uses your phone's camera to detect hidden camera lenses. Please set camera permission in settings for "    \
      "work.")                                                                                                            \
    X(alertSetting, "alert.setting", "Settings")                                                                          \
    X(actionSetting, "action.setting", "Setting")                                                                         \
    X(alertCancel, "alert.cancel", "Cancel")                                                                              \
    X(alertOk, "alert.ok", "Ok")                                                                                          \
    X(alertYes, "alert.yes", "Yes")                                                                                       \
    X(alertNo, "alert.no", "No")                                                                                          \
    X(alertVolumeTitle, "alert.volumeTitle", "High Volume Warning")                                                       \
    X(alertVolumeSubtitle, "alert.volumeSubtitle", "A loud sound will be played, which may cause hearing damage")         \
    X(alertRateUs, "alert.rateUs", "Do You Like This App?")                                                               \
    X(alertRateUsSecond, "alert.rateUsSecond",                                                                            \
      "Share Your Dislikes With Us, \n"                                                                                   \
      "Please?")                                                                                                          \
    /* Scanning and results */                                                                                            \
    X(actionScan, "action.scan", "Scan")                                                                                  \
    X(scannerTitleBLE, "scanner.titleBLE", "Results Bluetooth")                                                           \
    X(scannerTitleWifi, "scanner.titleWifi", "Results Wi-Fi")                                                             \
    X(scannerSuspicious, "scanner.suspicious", "Suspicious devices:")                                                     \
    X(scannerFavorite, "scanner.favorite", "Favorite devices")                                                            \
    X(scannerRouter, "scanner.router", "Router")                                                                          \
    X(scannerUnknown, "scanner.unknown", "UNKNOWN")                                                                       \
    X(scannerMeter, "scanner.meter", "m")                                                                                 \
    X(scannerFeet, "scanner.feet", "ft")                                                                                  \
    /* Device and host details */                                                                                         \
    X(detailsTitleBLE, "details.titleBLE", "Bluetooth")                                                                   \
    X(detailsTitleWiFi, "details.titleWiFi", "Wi-Fi")                                                                     \
    X(detailsDescription, "details.description",                                                                          \
      "Move around so that the signal level \n"                                                                           \
      "increases")                                                                                                        \
    X(detailsName, "details.name", "Device Name")                                                                         \
    X(detailsUuid, "details.uuid", "UUID")                                                                                \
    X(detailsRssi, "details.rssi", "Level RSSI")                                                                          \
    X(detailsConnectionBLE, "details.connectionBLE", "Connect Bluetooth")                                                 \
    X(detailsConnectionWiFi, "details.connectionWiFi", "Connection Wi-Fi")                                                \
    X(detailsIp, "details.ip", "IP Address")                                                                              \
    X(detailsMacAddress, "details.macAddress", "Mac Address")                                                             \
    X(actionFound, "action.found", "I Found It")                                                                          \
    X(actionStop, "action.stop", "Stop")                                                                                  \
    X(actionTryAgain, "action.tryAgain", "Try again")                                                                     \
    /* Camera */                                                                                                          \
    X(cameraTitle, "camera.title", "Camera")                                                                              \
    X(cameraDescription, "camera.description",                                                                            \
      "Hidden cameras may have infrared\n"                                                                                \
      "backlight and it usually looks like red dots")                                                                     \
    /* History */                                                                                                         \
    X(historyTitle, "history.title", "History")                                                                           \
    X(historyWifi, "history.wifi", "Wi-Fi")                                                                               \
    X(historyBluetooth, "history.bluetooth", "Bluetooth")                                                                 \
    /* Guides */                                                                                                          \
    X(guideInstructions, "guide.instructions", "Instructions")                                                            \
    X(guideTv, "guide.tv", "Televisions and Monitors")                                                                    \
    X(guideTvDescription, "guide.tvDescription",                                                                          \
      "In the era of smart devices, televisions and computer monitors have evolved to include a range of advanced "       \
      "features, including built-in cameras. These cameras are typically intended for video conferencing, facial "        \
      "recognition, or gesture control. However, they can also be exploited for unauthorized surveillance if the "        \
      "device is compromised.")                                                                                           \
    X(guideLight, "guide.light", "Light Fixtures")                                                                        \
    X(guideLightDescription, "guide.lightDescription",                                                                    \
      "Light fixtures are an essential part of any room’s décor, providing both functionality and ambiance. However, " \
      "their inconspicuous nature and central placement make them an ideal location for hidden cameras.")                 \
    X(guideAirConditioners, "guide.airConditioners", "Air Conditioners and Vents")                                        \
    X(guideAirConditionersDescription, "guide.airConditionersDescription",                                                \
      "Air conditioners and vents are common features in most rooms, providing cooling and ventilation. Their "           \
      "placement, often high on walls or ceilings, gives them an unobstructed view of the room, making them perfect "     \
      "spots for hidden cameras.")                                                                                        \
    X(guidePlants, "guide.plants", "Plants and Decorations")                                                              \
    X(guidePlantsDescription, "guide.plantsDescription",                                                                  \
      "Potted plants and decorative items are often overlooked as potential hiding spots for cameras. Their natural "     \
      "or artistic appearance makes them ideal for concealing small surveillance devices without raising suspicion.")     \
    X(guideCurtains, "guide.curtains", "Curtains and Blinds")                                                             \
    X(guideCurtainsDescription, "guide.curtainsDescription",                                                              \
      "Curtains and blinds are essential for privacy, but they can also be used to hide cameras that monitor your "       \
      "activities without your knowledge. The mechanisms and rods that support these window coverings provide ample "     \
      "space to conceal surveillance devices.")                                                                           \
    X(guideBathroom, "guide.bathroom", "Bathroom Fixtures")                                                               \
    X(guideBathroomDescription, "guide.bathroomDescription",                                                              \
      "Bathrooms are one of the most sensitive areas where privacy is paramount. Unfortunately, they are also "           \
      "targets for hidden surveillance. Various fixtures in a bathroom, from towel hooks to showerheads, can be "         \
      "modified to conceal cameras.")                                                                                     \
    X(guideTypesOfHiddenCameras, "guide.typesOfHiddenCameras", "Types of Hidden Cameras")                                 \
    X(guideTypesOfHiddenCamerasDescription, "guide.typesOfHiddenCamerasDescription",                                      \
      "Hidden cameras come in a variety of shapes and sizes, each designed to be as discreet as possible while "          \
      "capturing footage. These devices can be hidden in everyday objects or designed to blend into their "               \
      "surroundings, making them difficult to detect. Understanding the different types of hidden cameras can help "      \
      "you identify potential threats and protect your privacy.")                                                         \
    X(guideObjectsToLook, "guide.objectsToLook", "Objects to Look Into")                                                  \
    X(guideObjectsToLookDescription, "guide.objectsToLookDescription",                                                    \
      "Usually, cameras are mostly well hidden, but their lenses should be visible. The wires or light bulbs of a "       \
      "professionally installed camera may not be visible, but the lens will be open for the camera to work. "            \
      "Therefore, you will be able to locate the camera if you look for its lens.\n"                                      \
      " \n"                                                                                                               \
      "Common Locations.\n"                                                                                               \
      " \n"                                                                                                               \
      "Camera lens should capture as much of the room as possible, so pay close attention to the ceiling, wall "          \
      "decoration, automatic air fresheners and anything above eye level.\n"                                              \
      " \n"                                                                                                               \
      "The most common places to look for hidden cameras indoors are:\n"                                                  \
      " \n"                                                                                                               \
      "· Smoke detectors;\n"                                                                                             \
      " \n"                                                                                                               \
      "· AC outlets;\n"                                                                                                  \
      " \n"                                                                                                               \
      "· Extension cords;\n"                                                                                             \
      "  \n"                                                                                                              \
      "· Night lights;\n"                                                                                                \
      "  \n"                                                                                                              \
      "· Books;\n"                                                                                                       \
      "  \n"                                                                                                              \
      "· Shelves;\n"                                                                                                     \
      "  \n"                                                                                                              \
      "· Desktop PCs;\n"                                                                                                 \
      "  \n"                                                                                                              \
      "· Computer mice;\n"                                                                                               \
      "  \n"                                                                                                              \
      "· Small holes in walls;\n"                                                                                        \
      "  \n"                                                                                                              \
      "· Paintings or other interior design items;\n"                                                                    \
      "  \n"                                                                                                              \
      "· Stuffed toys;\n"                                                                                                \
      "  \n"                                                                                                              \
      "· Lava lamps.\n"                                                                                                  \
      " ")                                                                                                                \
    X(guideRouter, "guide.router", "Router")                                                                              \
    X(guideRouterDescription, "guide.routerDescription",                                                                  \
      "If you look closely, you may find that some small holes resembling warning lights may actually be disguised "      \
      "ultra miniature cameras.")                                                                                         \
    X(guideSmoke, "guide.smoke", "Smoke Alarms")                                                                          \
    X(guideSmokeDescription, "guide.smokeDescription",                                                                    \
      "Ultra miniature cameras disguised inside smoke alarms or looking like smoke alarm units are very common "          \
      "because ceilings present a wide capture angle. Seal up all suspicious openings even slightly resembling a "        \
      "camera lens.")                                                                                                     \
    X(guideClock, "guide.clock", "Clocks")                                                                                \
    X(guideClockDescription, "guide.clockDescription",                                                                    \
      "As common interior design items, clocks are also a favourite place to install ultra miniature cameras. They "      \
      "are often hidden in bolts, parts, or clock faces.")                                                                \
    X(guideMirror, "guide.mirror", "Mirrors")                                                                             \
    X(guideMirrorDescription, "guide.mirrorDescription",                                                                  \
      "If you see a mirror hanging at an awkward height or in a strange place, a hidden camera may be installed "         \
      "there.\n"                                                                                                          \
      "\n"                                                                                                                \
      "Check if the mirror is a two-way mirror. To check it, touch it and observe the contact point.\n"                   \
      "\n"                                                                                                                \
      "Touch the mirror with your fingernail. Pay attention to the gap between the finger and the mirror. If there "      \
      "is a gap between your finger and your reflection, it is an actual mirror. If your finger tip and its "             \
      "reflection are touching, then it’s a two-way mirror and a hidden camera can be located behind it.\n"             \
      "\n"                                                                                                                \
      "Pay attention to the way mirrors are installed. Normally, mirrors hang on walls, while a two-way mirror is "       \
      "inserted into a wall.\n"                                                                                           \
      "\n"                                                                                                                \
      "Point a beam of light at the mirror. Turn off the lights in the room, then put the flashlight against the "        \
      "mirror. If it’s a two-way mirror, then the space behind it will be illuminated.\n"                               \
      " \n"                                                                                                               \
      " \n"                                                                                                               \
      " \n"                                                                                                               \
      "\n")                                                                                                               \
    X(guideSocket, "guide.socket", "AC Outlets")                                                                          \
    X(guideSocketDescription, "guide.socketDescription",                                                                  \
      "A camera can be installed inside a power outlet, it is extremely concealed as its look does not create any "       \
      "problems. The circuit in the outlet can be used to supply power to the camera. You should pay special "            \
      "attention if some outlet doesn’t  work and is unusable.")                                                          \
    X(guideToys, "guide.toys", "Stuffed Toys")                                                                            \
    X(guideToysDescription, "guide.toysDescription",                                                                      \
      "As interior design items, stuffed toys can be used to hide miniature cameras.  They are often installed "          \
      "inside the eyes, buttons or other small elements of stuffed toys.\n")                                              \
    /* FAQ and how-to views */                                                                                            \
    X(faqHowToUseTheApp, "faq.howToUseTheApp", "How to Use the App")                                                      \
    X(faqSelectScanType, "faq.selectScanType", "Select Scan Type")                                                        \
    X(faqSelectScanTypeDescription, "faq.selectScanTypeDescription",                                                      \
      "Start by selecting the type of scan you want\n"                                                                    \
      "to perform — either Wi-Fi or Bluetooth —\n"                                                                    \
      "and press the Scan button")                                                                                        \
    X(faqReviewSuspiciousDevices, "faq.reviewSuspiciousDevices", "Review Suspicious Devices")                             \
    X(faqReviewSuspiciousDevicesDescription, "faq.reviewSuspiciousDevicesDescription",                                    \
      "The app will provide a list of suspicious devices. You can tap on each device to view its info. The app also "     \
      "offers a feature to estimate the distance to suspicious (unknown) devices when scanning Bluetooth")                \
    X(faqLocateHiddenCameras, "faq.locateHiddenCameras", "Locate Hidden Cameras")                                         \
    X(faqLocateHiddenCamerasDescription, "faq.locateHiddenCamerasDescription",                                            \
      "If the scan detects suspicious devices near you, they could be hidden cameras. Use the radar to track the "        \
      "devices, and as you get closer, carefully inspect the area for any hidden cameras (for bluetooth devices)")        \
    X(faqHowToUseWiFiScanning, "faq.howToUseWiFiScanning", "How to Use Wi-Fi Scanning")                                   \
    X(faqCameraDetectionSection, "faq.cameraDetectionSection", "Camera Detection Section")                                \
    X(faqLumivexAppGuide, "faq.lumivexAppGuide", "Lumivex App Guide")                                                     \
    X(faqLumivexAppGuideDescription, "faq.lumivexAppGuideDescription",                                                    \
      "Our application uses two methods for detecting hidden cameras: Bluetooth and Wi-Fi. When you use our app, it "     \
      "scans all Bluetooth devices within your vicinity and the devices connected to your Wi-Fi network. \n"              \
      "\n"                                                                                                                \
      "If the app detects any unknown or unrecognized Bluetooth devices, it indicates that there might be hidden "        \
      "cameras among them. This functionality is designed to help users identify and address potential security "         \
      "concerns in their surroundings.")                                                                                  \
    /* Settings and distance unit */                                                                                      \
    X(settingsTitle, "settings.title", "Settings")                                                                        \
    X(settingsRate, "settings.rate", "Rate Us")                                                                           \
    X(settingsFaq, "settings.faq", "FAQ")                                                                                 \
    X(settingsSupport, "settings.support", "Support")                                                                     \
    X(settingsPrivacy, "settings.privacy", "Privacy Policy")                                                              \
    X(settingsTerms, "settings.terms", "Terms of Use")                                                                    \
    X(settingsShare, "settings.share", "Share with Friends")                                                              \
    X(settingsDistance, "settings.distance", "Distance")                                                                  \
    X(settingsMeters, "settings.meters", "Meters")                                                                        \
    X(settingsFeet, "settings.feet", "Feet")                                                                              \
    X(settingsShareText, "settings.shareText", "This App will help find suspicious devices and hidden cameras:")          \
    X(mailTitle, "mail.Title", "Lumivex — User Question")                                                                 \
    /* end */

// The whole catalogue: the core texts, then each area's own file under Texts/.
// clang-format off
#define LUMIVEX_TEXT_CATALOGUE(X) \
    LUMIVEX_TEXTS_CORE(X) \
    LUMIVEX_TEXTS_BLUETOOTH(X) \
    LUMIVEX_TEXTS_WIFI(X) \
    LUMIVEX_TEXTS_MAP(X) \
    LUMIVEX_TEXTS_HELP(X) \
    LUMIVEX_TEXTS_CAMERA(X) \
    LUMIVEX_TEXTS_EVIDENCE(X) \
    LUMIVEX_TEXTS_MESSAGES(X) \
    LUMIVEX_TEXTS_ACCESSIBILITY(X) \
    LUMIVEX_TEXTS_WATCH(X) \
    LUMIVEX_TEXTS_REPORT(X)

// Texts with a count, in two English forms (one, other); a table gives each language's own
// forms as numerus forms. P(accessor, key, one, other).
#define LUMIVEX_PLURAL_CATALOGUE(P) \
    P(historyRowAccessible, "history.rowAccessible", "%1: %n device, %2 suspicious", "%1: %n devices, %2 suspicious") \
    P(watchAlertBody, "watch.alertBody", "%1, away from its owner, heard at %n place since %2: %3.", \
      "%1, away from its owner, heard at %n places since %2: %3.")
// clang-format on

namespace lumivex::L10n {

// One accessor per key: L10n::tabBarScan() is the text of "tabBar.scan" in the current
// language.
#define LUMIVEX_TEXT_ACCESSOR(accessor, key, english)                                                                  \
    inline QString accessor() {                                                                                        \
        return Catalogue::text(key, english);                                                                          \
    }
LUMIVEX_TEXT_CATALOGUE(LUMIVEX_TEXT_ACCESSOR)
#undef LUMIVEX_TEXT_ACCESSOR

// Texts with a count: L10n::historyRowAccessible(3) is the text of "history.rowAccessible" in
// the plural form of 3, with "%n" replaced by it; the other placeholders stay for arg().
#define LUMIVEX_PLURAL_ACCESSOR(accessor, key, one, other)                                                             \
    inline QString accessor(int n) {                                                                                   \
        return Catalogue::plural(key, one, other, n);                                                                  \
    }
LUMIVEX_PLURAL_CATALOGUE(LUMIVEX_PLURAL_ACCESSOR)
#undef LUMIVEX_PLURAL_ACCESSOR

struct Entry {
    const char* key;
    const char* english;
};

#define LUMIVEX_TEXT_ENTRY(accessor, key, english) Entry{key, english},
#define LUMIVEX_PLURAL_ENTRY(accessor, key, one, other) Entry{key, other},
inline constexpr Entry entries[] = {LUMIVEX_TEXT_CATALOGUE(LUMIVEX_TEXT_ENTRY)
                                        LUMIVEX_PLURAL_CATALOGUE(LUMIVEX_PLURAL_ENTRY)};
#undef LUMIVEX_PLURAL_ENTRY
#undef LUMIVEX_TEXT_ENTRY
inline constexpr std::size_t entryCount = sizeof(entries) / sizeof(entries[0]);

} // namespace lumivex::L10n
