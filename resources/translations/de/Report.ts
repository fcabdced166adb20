<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>report.save</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <source>report.saveAccessible</source>
        <translation>Einen Bericht über diesen Scan als PDF und JSON speichern</translation>
    </message>
    <message>
        <source>report.snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>report.snapshotAccessible</source>
        <translation>Das aktuelle Bild mit seinen Ringen für den Bericht festhalten</translation>
    </message>
    <message>
        <source>report.snapshotsTaken</source>
        <translation>Schnappschüsse: %1</translation>
    </message>
    <message>
        <source>report.dialogTitle</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <source>report.pdfFilter</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>report.saved</source>
        <translation>Bericht gespeichert als %1 und %2.</translation>
    </message>
    <message>
        <source>report.failed</source>
        <translation>Der Bericht konnte nicht gespeichert werden: %1 Wählen Sie einen anderen Ordner und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>report.nothing</source>
        <translation>Es gibt noch nichts zu berichten: Dieser Scan hat nichts gespeichert.</translation>
    </message>
    <message>
        <source>report.noSnapshot</source>
        <translation>Es gibt noch kein Bild zum Festhalten. Richten Sie die Kamera aus und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>report.saving</source>
        <translation>Der Bericht wird gespeichert …</translation>
    </message>
    <message>
        <source>report.cannotWrite</source>
        <translation>%1 konnte nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>report.readFailed</source>
        <translation>Der Scan konnte für den Bericht nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>report.title</source>
        <translation>Beweisbericht</translation>
    </message>
    <message>
        <source>report.intro</source>
        <translation>Was Lumivex gefunden hat, wann und wo. Die JSON-Datei mit demselben Namen enthält dieselben Angaben für Maschinen; ihre SHA-256-Prüfsumme steht am Fuß jeder Seite.</translation>
    </message>
    <message>
        <source>report.written</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>report.app</source>
        <translation>Erstellt mit</translation>
    </message>
    <message>
        <source>report.appName</source>
        <translation>Lumivex %1</translation>
    </message>
    <message>
        <source>report.wifiScan</source>
        <translation>WLAN-Scan</translation>
    </message>
    <message>
        <source>report.bleScan</source>
        <translation>Bluetooth-Scan</translation>
    </message>
    <message>
        <source>report.cameraScan</source>
        <translation>Kamera-Schnappschüsse</translation>
    </message>
    <message>
        <source>report.time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>report.timeZoneGuessed</source>
        <translation>%1 (Zeitzone dieses Computers: nicht mit dem Scan gespeichert)</translation>
    </message>
    <message>
        <source>report.place</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>report.position</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>report.positionAccuracy</source>
        <translation>%1, %2 (auf %3 m genau)</translation>
    </message>
    <message>
        <source>report.notKnown</source>
        <translation>nicht bekannt</translation>
    </message>
    <message>
        <source>report.notStored</source>
        <translation>mit diesem Scan nicht gespeichert</translation>
    </message>
    <message>
        <source>report.network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>report.gateway</source>
        <translation>MAC-Adresse des Gateways</translation>
    </message>
    <message>
        <source>report.recordedWith</source>
        <translation>Aufgezeichnet mit</translation>
    </message>
    <message>
        <source>report.nothingFound</source>
        <translation>Es wurde nichts gefunden.</translation>
    </message>
    <message>
        <source>report.ip</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>report.mac</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>report.maker</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>report.bluetoothId</source>
        <translation>Bluetooth-Kennung</translation>
    </message>
    <message>
        <source>report.signal</source>
        <translation>Stärkstes Signal</translation>
    </message>
    <message>
        <source>report.signalValue</source>
        <translation>%1 dBm, etwa %2 m (%3 ft) entfernt</translation>
    </message>
    <message>
        <source>report.kind</source>
        <translation>Sieht aus wie</translation>
    </message>
    <message>
        <source>report.verdict</source>
        <translation>Kameraprüfung</translation>
    </message>
    <message>
        <source>report.noName</source>
        <translation>(kein Name)</translation>
    </message>
    <message>
        <source>report.nameCut</source>
        <translation>… (%1 weitere Zeichen in der JSON-Datei)</translation>
    </message>
    <message>
        <source>report.snapshotTitle</source>
        <translation>Schnappschuss %1, aufgenommen %2</translation>
    </message>
    <message>
        <source>report.glints.none</source>
        <translation>kein Lichtreflex markiert</translation>
    </message>
    <message>
        <source>report.glints.one</source>
        <translation>1 Lichtreflex markiert</translation>
    </message>
    <message>
        <source>report.glints.other</source>
        <translation>%1 Lichtreflexe markiert</translation>
    </message>
    <message>
        <source>report.checksum</source>
        <translation>SHA-256 von %1: %2</translation>
    </message>
    <message>
        <source>report.page</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>report.summary.none</source>
        <translation>Es wurde kein Anzeichen einer Kamera gefunden.</translation>
    </message>
    <message>
        <source>report.summary.noCameraBut</source>
        <translation>Es wurde kein Anzeichen einer Kamera gefunden, aber %1.</translation>
    </message>
    <message>
        <source>report.summary.found</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>report.summary.two</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>report.summary.three</source>
        <translation>%1, %2 und %3</translation>
    </message>
    <message>
        <source>report.summary.likely.one</source>
        <translation>1 Gerät sieht wie eine Kamera aus</translation>
    </message>
    <message>
        <source>report.summary.likely.other</source>
        <translation>%1 Geräte sehen wie Kameras aus</translation>
    </message>
    <message>
        <source>report.summary.possible.one</source>
        <translation>1 Gerät könnte eine Kamera sein</translation>
    </message>
    <message>
        <source>report.summary.possible.other</source>
        <translation>%1 Geräte könnten Kameras sein</translation>
    </message>
    <message>
        <source>report.summary.trackers.one</source>
        <translation>1 Gerät sieht wie ein Tracker aus</translation>
    </message>
    <message>
        <source>report.summary.trackers.other</source>
        <translation>%1 Geräte sehen wie Tracker aus</translation>
    </message>
    <message>
        <source>report.summary.snapshots.one</source>
        <translation>1 Schnappschuss des Kamerabilds: %1.</translation>
    </message>
    <message>
        <source>report.summary.snapshots.other</source>
        <translation>%1 Schnappschüsse des Kamerabilds: %2.</translation>
    </message>
</context>
</TS>
