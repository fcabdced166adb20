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
        <source>messages.quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>messages.lanNotLocalNetwork</source>
        <translation>Das Netzwerk kann nicht gescannt werden: Dieses Gerät ist nicht mit einem lokalen Netzwerk verbunden.</translation>
    </message>
</context>
</TS>
