<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>settings.watch</source>
        <translation>Auf Tracker achten</translation>
    </message>
    <message>
        <source>settings.watchOn</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>settings.watchOff</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>settings.watchDescription</source>
        <translation>Sucht alle 5 Minuten nach Bluetooth-Trackern und warnt Sie, wenn einer mit Ihnen reist; die Sichtungen bleiben auf diesem Computer und werden nach 30 Tagen gelöscht.</translation>
    </message>
    <message>
        <source>settings.watchClear</source>
        <translation>Tracker-Sichtungen löschen</translation>
    </message>
    <message>
        <source>settings.watchCleared</source>
        <translation>Tracker-Sichtungen gelöscht.</translation>
    </message>
    <message>
        <source>settings.watchClearFailed</source>
        <translation>Die Sichtungen konnten nicht gelöscht werden: %1 Versuchen Sie es noch einmal oder schließen Sie zuerst andere Lumivex-Fenster.</translation>
    </message>
    <message>
        <source>watch.alertTitle</source>
        <translation>Ein Tracker scheint mit Ihnen zu reisen</translation>
    </message>
    <message numerus="yes">
        <source>watch.alertBody</source>
        <translation>
            <numerusform>%1, getrennt von seinem Besitzer, seit %2 an %n Ort gehört: %3.</numerusform>
            <numerusform>%1, getrennt von seinem Besitzer, seit %2 an %n Orten gehört: %3.</numerusform>
        </translation>
    </message>
    <message>
        <source>watch.actionShow</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>watch.actionMine</source>
        <translation>Gehört mir</translation>
    </message>
    <message>
        <source>watch.family.findMy</source>
        <translation>Ein „Wo ist?“-Tracker (ein AirTag oder ähnlich)</translation>
    </message>
    <message>
        <source>watch.family.findMyDevice</source>
        <translation>Ein Android-Tracker („Mein Gerät finden“-Netzwerk)</translation>
    </message>
    <message>
        <source>watch.family.samsung</source>
        <translation>Ein Samsung SmartTag</translation>
    </message>
    <message>
        <source>watch.family.other</source>
        <translation>Ein Bluetooth-Tracker</translation>
    </message>
    <message>
        <source>watch.placeNetwork</source>
        <translation>Netzwerk %1</translation>
    </message>
    <message>
        <source>watch.placePosition</source>
        <translation>%1, %2 (auf %3 m genau)</translation>
    </message>
    <message>
        <source>watch.placeUnknown</source>
        <translation>Ort unbekannt</translation>
    </message>
    <message>
        <source>watch.separated</source>
        <translation>getrennt vom Besitzer</translation>
    </message>
    <message>
        <source>watch.withOwner</source>
        <translation>beim Besitzer</translation>
    </message>
    <message>
        <source>watch.separationUnknown</source>
        <translation>Besitzer unbekannt</translation>
    </message>
    <message>
        <source>watch.screenTitle</source>
        <translation>Tracker</translation>
    </message>
    <message>
        <source>watch.since</source>
        <translation>Reist mit Ihnen seit %1</translation>
    </message>
    <message>
        <source>watch.sightings</source>
        <translation>Sichtungen</translation>
    </message>
    <message>
        <source>watch.sighting</source>
        <translation>%1 – %2 · %3 · %4</translation>
    </message>
    <message>
        <source>watch.trail</source>
        <translation>Wo er gehört wurde</translation>
    </message>
    <message>
        <source>watch.noTrail</source>
        <translation>Für diese Sichtungen war keine Position bekannt; sie werden am Netzwerk unterschieden.</translation>
    </message>
    <message>
        <source>watch.reasons</source>
        <translation>Warum es ein Tracker ist</translation>
    </message>
    <message>
        <source>watch.find</source>
        <translation>Finden</translation>
    </message>
    <message>
        <source>watch.markedMine</source>
        <translation>Als Ihrer markiert: Er warnt Sie nicht mehr.</translation>
    </message>
    <message>
        <source>watch.notMine</source>
        <translation>Nicht meiner</translation>
    </message>
    <message>
        <source>watch.banner</source>
        <translation>Ein Tracker scheint mit Ihnen zu reisen.</translation>
    </message>
    <message>
        <source>watch.nothing</source>
        <translation>Kein Tracker ist mit Ihnen gereist.</translation>
    </message>
    <message>
        <source>watch.off</source>
        <translation>Die Suche nach Trackern ist aus. Schalten Sie „Auf Tracker achten“ in den Einstellungen von Lumivex ein, um sie zu starten.</translation>
    </message>
    <message>
        <source>watch.radioProblem</source>
        <translation>Die Suche nach Trackern kann nicht scannen: %1</translation>
    </message>
</context>
</TS>
