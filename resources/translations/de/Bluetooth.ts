<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>scanner.bluetoothMode</source>
        <translation>Bluetooth-Modus</translation>
    </message>
    <message>
        <source>scanner.pictureWifi</source>
        <translation>WLAN-Scan</translation>
    </message>
    <message>
        <source>scanner.pictureBluetooth</source>
        <translation>Bluetooth-Scan</translation>
    </message>
    <message>
        <source>scanner.flooded</source>
        <translation>In der Nähe senden mehr als %1 Geräte, weit mehr, als ein Raum fasst: Jemand flutet womöglich die Funkwellen. Angezeigt werden die %1 zuletzt gehörten.</translation>
    </message>
    <message>
        <source>details.searching</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>details.kind</source>
        <translation>Erkannt als</translation>
    </message>
    <message>
        <source>details.kindWhy</source>
        <translation>Warum?</translation>
    </message>
    <message>
        <source>details.soundUnavailable</source>
        <translation>Der Suchton kann auf diesem Gerät nicht abgespielt werden.</translation>
    </message>
    <message>
        <source>details.trendCloser</source>
        <translation>Näher dran</translation>
    </message>
    <message>
        <source>details.trendFarther</source>
        <translation>Weiter weg</translation>
    </message>
    <message>
        <source>details.trendSteady</source>
        <translation>Keine Änderung: weitergehen</translation>
    </message>
    <message>
        <source>details.signalGraph</source>
        <translation>Signalstärke der letzten 30 Sekunden</translation>
    </message>
    <message>
        <source>alert.found</source>
        <translation>Gefunden. Gut gemacht!</translation>
    </message>
    <message>
        <source>details.tick</source>
        <translation>Ticken, je näher es kommt</translation>
    </message>
    <message>
        <source>details.tickDescription</source>
        <translation>Ein Klicken, das schneller wird, je näher das Gerät ist, wie bei einem Metalldetektor</translation>
    </message>
</context>
</TS>
