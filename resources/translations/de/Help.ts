<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>help.selected</source>
        <translation>Ausgewählt</translation>
    </message>
    <message>
        <source>help.mailUnavailableTitle</source>
        <translation>E-Mail nicht möglich</translation>
    </message>
    <message>
        <source>help.mailUnavailableMessage</source>
        <translation>Auf diesem Computer ist kein E-Mail-Programm eingerichtet. Sie können uns an %1 schreiben.</translation>
    </message>
    <message>
        <source>help.linkUnavailableTitle</source>
        <translation>Seite lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>help.linkUnavailableMessage</source>
        <translation>Kein Programm auf diesem Computer konnte %1 öffnen.</translation>
    </message>
    <message>
        <source>guide.documentMissing</source>
        <translation>Dieser Ratgeber kann nicht angezeigt werden: Sein Dokument fehlt oder ist beschädigt.</translation>
    </message>
    <message>
        <source>faq.done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>faq.next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>faq.cameraDetectionIntro</source>
        <translation>Im Bereich Kamera der App nutzen Sie die Kamera Ihres Geräts mit einem wählbaren roten, grünen, blauen oder schwarz-weißen Filter. Die Filter erhöhen den Kontrast, sodass das Glitzern versteckter Kameraobjektive leichter auffällt.</translation>
    </message>
    <message>
        <source>faq.cameraDetectionSteps</source>
        <translation>So spüren Sie Kameras auf:</translation>
    </message>
    <message>
        <source>faq.cameraStep1Title</source>
        <translation>Raum vorbereiten:</translation>
    </message>
    <message>
        <source>faq.cameraStep1Text</source>
        <translation>Schalten Sie alle Lichter aus, ziehen Sie die Vorhänge zu und sorgen Sie dafür, dass der Raum völlig dunkel ist.</translation>
    </message>
    <message>
        <source>faq.cameraStep2Title</source>
        <translation>Kamerafunktion nutzen:</translation>
    </message>
    <message>
        <source>faq.cameraStep2Text</source>
        <translation>Öffnen Sie die Kamera in der App und gehen Sie langsam durch den Raum. Ein roter Punkt auf dem Bildschirm kann ein Kameraobjektiv sein. So finden Sie Kameras mit Infrarotlicht. Bei gewöhnlichen Kameras suchen Sie mit einer Taschenlampe nach spiegelnden Stellen, denn sie können auf eine versteckte Kamera hinweisen.</translation>
    </message>
    <message>
        <source>faq.wifiStep1Title</source>
        <translation>Bekannte Geräte trennen:</translation>
    </message>
    <message>
        <source>faq.wifiStep1Text</source>
        <translation>Trennen Sie alle bekannten Geräte vom WLAN, sodass nur das Gerät verbunden bleibt, mit dem Sie suchen.</translation>
    </message>
    <message>
        <source>faq.wifiStep2Title</source>
        <translation>Netzwerk durchsuchen:</translation>
    </message>
    <message>
        <source>faq.wifiStep2Text</source>
        <translation>Starten Sie die Netzwerksuche.</translation>
    </message>
    <message>
        <source>faq.wifiStep3Title</source>
        <translation>Bestimmte IP-Adressen übergehen:</translation>
    </message>
    <message>
        <source>faq.wifiStep3Text</source>
        <translation>Übergehen Sie Geräte mit IP-Adressen der Form 192.168.X.1 (X steht für eine beliebige Zahl).</translation>
    </message>
    <message>
        <source>faq.wifiStep4Title</source>
        <translation>Verdächtige Geräte erkennen:</translation>
    </message>
    <message>
        <source>faq.wifiStep4Text</source>
        <translation>Verdächtige Geräte in der Liste könnten Spionagekameras sein.</translation>
    </message>
    <message>
        <source>faq.wifiStep5Title</source>
        <translation>Den Ratgebern folgen:</translation>
    </message>
    <message>
        <source>faq.wifiStep5Text</source>
        <translation>In den Ratgebern der App finden Sie Tipps, an welchen versteckten Stellen Kameras angebracht sein können.</translation>
    </message>
    <message>
        <source>share.copy</source>
        <translation>Text und Link kopieren</translation>
    </message>
    <message>
        <source>share.mail</source>
        <translation>Per E-Mail senden</translation>
    </message>
    <message>
        <source>share.qrCode</source>
        <translation>QR-Code zeigen</translation>
    </message>
    <message>
        <source>share.copied</source>
        <translation>In die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>share.mailUnavailable</source>
        <translation>Auf diesem Computer ist kein E-Mail-Programm eingerichtet.</translation>
    </message>
    <message>
        <source>share.qrCodeFailed</source>
        <translation>Dieser Text ist zu lang für einen QR-Code.</translation>
    </message>
    <message>
        <source>share.qrCodeHint</source>
        <translation>Scannen Sie den Code mit der Kamera eines Telefons, um den Link dort zu öffnen.</translation>
    </message>
    <message>
        <source>share.mailSubject</source>
        <translation>Schau dir Lumivex an</translation>
    </message>
    <message>
        <source>titleBar.done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>webPage.done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>webPage.offline</source>
        <translation>%1 konnte nicht geladen werden. Angezeigt wird die Fassung, die mit der App kommt.</translation>
    </message>
    <message>
        <source>webPage.invalid</source>
        <translation>„%1“ ist keine gültige Webadresse. Angezeigt wird die Fassung, die mit der App kommt.</translation>
    </message>
    <message>
        <source>webPage.unavailable</source>
        <translation>Die Seite %1 kann nicht geladen werden.</translation>
    </message>
    <message>
        <source>webPage.engineMissing</source>
        <translation>Die Webseitenanzeige von Lumivex fehlt (%1). Installieren Sie Lumivex neu, um die Seite aus dem Netz zu sehen.</translation>
    </message>
</context>
</TS>
