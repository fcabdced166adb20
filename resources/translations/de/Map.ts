<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>map.all</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>map.cameras</source>
        <translation>Kameras</translation>
    </message>
    <message>
        <source>map.myDevices</source>
        <translation>Meine Geräte</translation>
    </message>
    <message>
        <source>map.distance</source>
        <translation>Entfernung</translation>
    </message>
    <message>
        <source>map.prompt</source>
        <translation>Dieser Bildschirm zeigt und verfolgt 
Geräte, die Sie in den Ergebnissen 
der Bluetooth-Suche zu Ihren 
Favoriten hinzugefügt haben</translation>
    </message>
    <message>
        <source>map.attribution</source>
        <translation>Kartendaten © OpenStreetMap-Mitwirkende</translation>
    </message>
    <message>
        <source>map.cameraTitle</source>
        <translation>Kamera %1</translation>
    </message>
    <message>
        <source>map.camerasNotLoaded</source>
        <translation>Kameras konnten nicht geladen werden</translation>
    </message>
    <message>
        <source>map.positionUnknown</source>
        <translation>Ihr Standort ist unbekannt</translation>
    </message>
    <message>
        <source>map.close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>map.distanceSignal</source>
        <translation>Entfernung per Signal</translation>
    </message>
    <message>
        <source>map.distanceHere</source>
        <translation>Entfernung von hier</translation>
    </message>
    <message>
        <source>map.camerasOffline</source>
        <translation>Kameras konnten nicht geladen werden: Der Kameraserver ist nicht erreichbar. Prüfen Sie die Internetverbindung.</translation>
    </message>
    <message>
        <source>map.camerasBusy</source>
        <translation>Kameras konnten nicht geladen werden: Der Kameraserver ist ausgelastet. Er wird in einigen Minuten erneut gefragt.</translation>
    </message>
    <message>
        <source>map.tilesNotLoaded</source>
        <translation>Die Karte konnte nicht geladen werden: Der Kartenserver ist nicht erreichbar oder lehnt ab. Ohne Internet lässt sich eine Offline-Karte (eine MBTiles-Datei) als „tiles“: „mbtiles:DATEI“ in der Einstellungsdatei einrichten.</translation>
    </message>
    <message>
        <source>map.tryAgain</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
</TS>
