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
    <message numerus="yes">
        <source>history.rowAccessible</source>
        <translation>
            <numerusform>%1: %n Gerät, davon %2 verdächtig</numerusform>
            <numerusform>%1: %n Geräte, davon %2 verdächtig</numerusform>
        </translation>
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
    <message>
        <source>wifi.notConnected</source>
        <translation>Dieses Gerät ist mit keinem Netzwerk verbunden. Verbinden Sie es mit dem WLAN, das Sie prüfen möchten, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>wifi.notPrivate</source>
        <translation>Dieses Netzwerk ist kein privates (seine Adressen sind öffentlich) und wird daher nicht durchsucht. Verbinden Sie sich mit dem lokalen WLAN, das Sie prüfen möchten, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>wifi.noPermission</source>
        <translation>Das System hat die Netzwerkabfragen nicht erlaubt. Installieren Sie Lumivex mit seinem Netzwerkhelfer neu und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>wifi.makerDevice</source>
        <translation>Gerät von %1</translation>
    </message>
    <message>
        <source>history.deleteScanTitle</source>
        <translation>Diesen Scan löschen?</translation>
    </message>
    <message>
        <source>history.deleteScanButton</source>
        <translation>Diesen Scan löschen</translation>
    </message>
    <message>
        <source>details.maker</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>split.chooseRow</source>
        <translation>Wählen Sie eine Zeile, um hier ihre Details zu sehen.</translation>
    </message>
</context>
</TS>
