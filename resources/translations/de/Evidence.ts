<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>evidence.ble.kind.tracker</source>
        <translation>Tracker</translation>
    </message>
    <message>
        <source>evidence.ble.kind.camera</source>
        <translation>Mögliche Kamera</translation>
    </message>
    <message>
        <source>evidence.ble.kind.audio</source>
        <translation>Kopfhörer oder Lautsprecher</translation>
    </message>
    <message>
        <source>evidence.ble.kind.unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>evidence.ble.findMyOfflineFinding</source>
        <translation>Sendet „Wo ist?“-Offline-Suchsignale (ein AirTag oder ein anderer „Wo ist?“-Tracker)</translation>
    </message>
    <message>
        <source>evidence.ble.findMyDeviceNetwork</source>
        <translation>Sendet Signale des „Mein Gerät finden“-Netzwerks (ein Android-Tracker)</translation>
    </message>
    <message>
        <source>evidence.ble.samsungTag</source>
        <translation>Bietet den Samsung-SmartTag-Dienst an</translation>
    </message>
    <message>
        <source>evidence.ble.tileTag</source>
        <translation>Bietet den Tile-Tracker-Dienst an</translation>
    </message>
    <message>
        <source>evidence.ble.chipoloTag</source>
        <translation>Bietet den Chipolo-Tracker-Dienst an</translation>
    </message>
    <message>
        <source>evidence.ble.tagAppearance</source>
        <translation>Gibt sich als Anhänger oder Schlüsselfinder aus</translation>
    </message>
    <message>
        <source>evidence.ble.trackerName</source>
        <translation>Trägt den Namen eines Trackers</translation>
    </message>
    <message>
        <source>evidence.ble.tuyaSetupBeacon</source>
        <translation>Sendet Tuya-Signale zur WLAN-Einrichtung, wie es viele WLAN-Kameras tun</translation>
    </message>
    <message>
        <source>evidence.ble.espressifModule</source>
        <translation>Hat ein WLAN-Modul von Espressif, wie es Kameramodule wie die ESP32-CAM verwenden</translation>
    </message>
    <message>
        <source>evidence.ble.wifiSetupBeacon</source>
        <translation>Wartet auf eine WLAN-Einrichtung über Bluetooth, wie es WLAN-Kameras tun</translation>
    </message>
    <message>
        <source>evidence.ble.cameraName</source>
        <translation>Trägt einen für Minikameras typischen Namen</translation>
    </message>
    <message>
        <source>evidence.ble.headphonesAppearance</source>
        <translation>Gibt sich als Kopfhörer, Headset oder Ohrhörer aus</translation>
    </message>
    <message>
        <source>evidence.ble.speakerAppearance</source>
        <translation>Gibt sich als Lautsprecher aus</translation>
    </message>
    <message>
        <source>evidence.ble.applePairing</source>
        <translation>Sendet Apples Kopplungssignale von AirPods und Beats</translation>
    </message>
    <message>
        <source>evidence.ble.fastPair</source>
        <translation>Bietet Google Fast Pair an, wie es die meisten Kopfhörer und Lautsprecher tun</translation>
    </message>
    <message>
        <source>evidence.ble.audioProfile</source>
        <translation>Bietet ein Audioprofil an (Tonausgabe, Headset oder LE Audio)</translation>
    </message>
    <message>
        <source>evidence.ble.audioName</source>
        <translation>Trägt den Namen eines Kopfhörers oder Lautsprechers</translation>
    </message>
    <message>
        <source>evidence.score.likely</source>
        <translation>wahrscheinlich eine Kamera</translation>
    </message>
    <message>
        <source>evidence.score.possible</source>
        <translation>möglicherweise eine Kamera</translation>
    </message>
    <message>
        <source>evidence.score.none</source>
        <translation>kein Hinweis</translation>
    </message>
    <message>
        <source>evidence.signs</source>
        <translation>Hinweise auf eine Kamera</translation>
    </message>
    <message>
        <source>evidence.reason.rtspAnswer</source>
        <translation>antwortet auf RTSP an Port %1</translation>
    </message>
    <message>
        <source>evidence.reason.onvifDevice</source>
        <translation>ONVIF-Gerät</translation>
    </message>
    <message>
        <source>evidence.reason.homeKitCamera</source>
        <translation>HomeKit-Kamera</translation>
    </message>
    <message>
        <source>evidence.reason.cameraService</source>
        <translation>bietet den Kameradienst %1 an</translation>
    </message>
    <message>
        <source>evidence.reason.upnpCamera</source>
        <translation>UPnP-Kamera: %1</translation>
    </message>
    <message>
        <source>evidence.reason.cameraMaker</source>
        <translation>Kamerahersteller: %1</translation>
    </message>
    <message>
        <source>evidence.reason.cameraPort</source>
        <translation>Kamera-Port %1 offen</translation>
    </message>
    <message>
        <source>evidence.reason.rtspPort</source>
        <translation>RTSP-Port %1 offen</translation>
    </message>
</context>
</TS>
