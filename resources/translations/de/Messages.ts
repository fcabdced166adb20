<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>messages.storeTitle</source>
        <translation>Der Verlauf kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>messages.storeCannotMakeFolder</source>
        <translation>Der Ordner für die Verlaufsdatei %1 kann nicht angelegt werden. Prüfen Sie, ob der übergeordnete Ordner existiert und beschreibbar ist, und starten Sie die App dann erneut.</translation>
    </message>
    <message>
        <source>messages.storeReadOnly</source>
        <translation>Die Verlaufsdatei %1 kann nicht geschrieben werden: Die Datei oder ihr Ordner ist schreibgeschützt. Machen Sie beide beschreibbar und starten Sie die App dann erneut.</translation>
    </message>
    <message>
        <source>messages.storeDamaged</source>
        <translation>Die Verlaufsdatei %1 ist beschädigt oder keine Verlaufsdatei. Sie wurde nicht verändert: Verschieben Sie sie an einen anderen Ort, um einen neuen Verlauf zu beginnen.</translation>
    </message>
    <message>
        <source>messages.storeForeign</source>
        <translation>Die Datei %1 gehört zu einem anderen Programm, nicht zu dieser App. Sie wurde nicht verändert: Verschieben Sie sie an einen anderen Ort, um einen neuen Verlauf zu beginnen.</translation>
    </message>
    <message>
        <source>messages.storeNewerSchema</source>
        <translation>Die Verlaufsdatei %1 wurde von einer neueren Version der App geschrieben. Sie wurde nicht verändert: Verwenden Sie die neuere Version oder verschieben Sie die Datei, um einen neuen Verlauf zu beginnen.</translation>
    </message>
    <message>
        <source>messages.storeCannotOpen</source>
        <translation>Die Verlaufsdatei %1 kann nicht geöffnet werden. Sie wurde nicht verändert: Prüfen Sie die Datei und ihren Ordner und starten Sie die App dann erneut.</translation>
    </message>
    <message>
        <source>messages.storeDiskFull</source>
        <translation>Der Datenträger mit der Verlaufsdatei %1 ist voll. Die App funktioniert, aber Scans werden erst gespeichert, wenn auf dem Datenträger wieder Platz ist.</translation>
    </message>
    <message>
        <source>messages.quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>messages.historyNotKeptTitle</source>
        <translation>Der Verlauf kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>messages.historyNotSavedDiskFull</source>
        <translation>Der Datenträger ist voll: Dieser Scan wird nicht im Verlauf gespeichert. Der Scan läuft weiter und wird gespeichert, sobald wieder Platz ist.</translation>
    </message>
    <message>
        <source>messages.historyNotSaved</source>
        <translation>Dieser Scan kann gerade nicht im Verlauf gespeichert werden. Der Scan läuft weiter; das Speichern wird erneut versucht.</translation>
    </message>
    <message>
        <source>messages.favoriteNotSaved</source>
        <translation>Dieses Gerät konnte nicht als Ihr eigenes gespeichert werden: Die Verlaufsdatei kann nicht geschrieben werden. Versuchen Sie es erneut, sobald auf dem Datenträger wieder Platz ist.</translation>
    </message>
    <message>
        <source>messages.lanNotLocalNetwork</source>
        <translation>Das Netzwerk kann nicht gescannt werden: Dieses Gerät ist nicht mit einem lokalen Netzwerk verbunden.</translation>
    </message>
    <message>
        <source>messages.boundingBoxFourNumbers</source>
        <translation>--bbox erwartet vier Zahlen: SOUTH,WEST,NORTH,EAST</translation>
    </message>
    <message>
        <source>messages.boundingBoxLatitudes</source>
        <translation>--bbox: SOUTH und NORTH sind Breitengrade, von -90 bis 90</translation>
    </message>
    <message>
        <source>messages.boundingBoxLongitudes</source>
        <translation>--bbox: WEST und EAST sind Längengrade, von -180 bis 180</translation>
    </message>
    <message>
        <source>messages.boundingBoxSouthOfNorth</source>
        <translation>--bbox: SOUTH liegt nördlich von NORTH; geben Sie den südlichen Rand zuerst an</translation>
    </message>
    <message>
        <source>messages.boundingBoxDateLine</source>
        <translation>--bbox: WEST liegt östlich von EAST; ein Bereich über die Datumsgrenze hinweg wird nicht unterstützt, fragen Sie jede Seite davon (bis 180 und ab -180) einzeln ab</translation>
    </message>
    <message>
        <source>messages.lanNoNetwork</source>
        <translation>Dieses Gerät ist mit keinem Netzwerk verbunden. Verbinden Sie es, oder nennen Sie eine Schnittstelle mit --interface.</translation>
    </message>
    <message>
        <source>messages.lanNoSuchInterface</source>
        <translation>Es gibt keine Netzwerkschnittstelle „%1“.</translation>
    </message>
    <message>
        <source>messages.lanNoAddress</source>
        <translation>Die Netzwerkschnittstelle hat keine IPv4-Adresse. Verbinden Sie sie mit einem Netzwerk, oder nennen Sie eine andere mit --interface.</translation>
    </message>
    <message>
        <source>messages.lanPermission</source>
        <translation>Das System erlaubt diesem Programm nicht, das Netzwerk zu durchsuchen.</translation>
    </message>
    <message>
        <source>messages.lanSweepFailed</source>
        <translation>Die Netzwerksuche ist fehlgeschlagen. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>messages.sweepMayMissDevices</source>
        <translation>Bei dieser Suche können Geräte fehlen: Sie konnte nicht jede Adresse direkt abfragen. Für eine vollständige Suche geben Sie dem Netzwerkhelfer seine Berechtigung: sudo setcap cap_net_raw+p %1</translation>
    </message>
    <message>
        <source>messages.sweepHelperMissing</source>
        <translation>Bei dieser Suche können Geräte fehlen: Sie konnte nicht jede Adresse direkt abfragen, und der Netzwerkhelfer fehlt (gesucht unter %1). Installieren Sie Lumivex aus seinem Paket für eine vollständige Suche.</translation>
    </message>
    <message>
        <source>messages.dataMissingTitle</source>
        <translation>Lumivex kann nicht starten</translation>
    </message>
    <message>
        <source>messages.dataMissing</source>
        <translation>Lumivex findet seinen Datenordner nicht (gesucht in %1). Installieren Sie Lumivex erneut, um das zu beheben.</translation>
    </message>
    <message>
        <source>messages.alreadyRunning</source>
        <translation>Lumivex läuft bereits: Sein Fenster wurde nach vorn geholt.</translation>
    </message>
</context>
</TS>
