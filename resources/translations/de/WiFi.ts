<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>wifi.new</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>wifi.newAccessible</source>
        <translation>Neu seit dem letzten Scan dieses Netzwerks</translation>
    </message>
    <message>
        <source>wifi.scanFailed</source>
        <translation>Das Netzwerk konnte nicht gescannt werden.</translation>
    </message>
    <message>
        <source>wifi.clientIsolation</source>
        <translation>Nur der Router hat geantwortet: Dieses Netzwerk verbirgt seine Geräte womöglich voreinander, daher würde eine Kamera darin hier nicht erscheinen. Der Bluetooth-Scan und die Kameraansicht funktionieren weiterhin.</translation>
    </message>
    <message>
        <source>wifi.evidenceFailed</source>
        <translation>Nicht jedes Gerät konnte auf Hinweise auf eine Kamera geprüft werden.</translation>
    </message>
    <message>
        <source>history.readFailed</source>
        <translation>Der Verlauf konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>history.rowAccessible</source>
        <translation>%1: %2 Geräte, davon %3 verdächtig</translation>
    </message>
    <message>
        <source>history.deleteButton</source>
        <translation>Verlauf löschen</translation>
    </message>
    <message>
        <source>history.deleteWifiTitle</source>
        <translation>Alle WLAN-Scans löschen?</translation>
    </message>
    <message>
        <source>history.deleteBluetoothTitle</source>
        <translation>Alle Bluetooth-Scans löschen?</translation>
    </message>
    <message>
        <source>history.deleteMessage</source>
        <translation>Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>history.delete</source>
        <translation>Löschen</translation>
    </message>
</context>
</TS>
