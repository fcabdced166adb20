<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Localizable</name>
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
