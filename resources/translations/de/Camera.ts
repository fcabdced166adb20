<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>camera.markGlints</source>
        <translation>Lichtreflexe markieren</translation>
    </message>
    <message>
        <source>camera.noCamera</source>
        <translation>An diesen Computer ist keine Kamera angeschlossen</translation>
    </message>
    <message>
        <source>camera.fileUnreadable</source>
        <translation>Die Kameradatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>camera.noTorch</source>
        <translation>Diese Kamera hat kein Licht</translation>
    </message>
</context>
</TS>
