<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>tabBar.scan</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>tabBar.camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>tabBar.history</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>tabBar.guide</source>
        <translation>Ratgeber</translation>
    </message>
    <message>
        <source>tabBar.map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>onboarding.hiddenCamera</source>
        <translation>Versteckte Kameras 
finden</translation>
    </message>
    <message>
        <source>onboarding.hiddenCameraDescription</source>
        <translation>Das Werkzeug zum Aufspüren 
von Spionagekameras</translation>
    </message>
    <message>
        <source>onboarding.wiFiBluetooth</source>
        <translation>WLAN- &amp; Bluetooth- 
Detektor</translation>
    </message>
    <message>
        <source>onboarding.wiFiBluetoothDescription</source>
        <translation>Verdächtige Netzwerk- und 
Bluetooth-Geräte in Ihrer Nähe erkennen</translation>
    </message>
    <message>
        <source>onboarding.lensDetection</source>
        <translation>Linsen- 
Erkennung</translation>
    </message>
    <message>
        <source>onboarding.lensDetectionDescription</source>
        <translation>Den Raum nach versteckten 
Spionagekameras absuchen</translation>
    </message>
    <message>
        <source>action.continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>alert.bluetoothTitle</source>
        <translation>Bluetooth-Berechtigung</translation>
    </message>
    <message>
        <source>alert.bluetoothSubtitle</source>
        <translation>Zum Aufspüren versteckter Kameras muss Bluetooth eingeschaltet sein. Bitte erlauben Sie Bluetooth in den Einstellungen.</translation>
    </message>
    <message>
        <source>alert.locationTitle</source>
        <translation>Standort-Berechtigung</translation>
    </message>
    <message>
        <source>alert.locationHowTo</source>
        <translation>Dieser Desktop hat keine Standort-Einstellungen, die sich öffnen lassen. Lumivex erhält den Standort vom GeoClue-Dienst: Installieren und starten Sie ihn (Debian-Paket geoclue-2.0) und erlauben Sie Lumivex, wenn gefragt, oder starten Sie Lumivex mit --position BREITE,LÄNGE.</translation>
    </message>
    <message>
        <source>alert.locationSubtitle</source>
        <translation>Bitte erlauben Sie die Standortnutzung in den Einstellungen, um Bluetooth-Geräte auf der Karte zu verfolgen.</translation>
    </message>
    <message>
        <source>alert.camera</source>
        <translation>Kamera-Berechtigung</translation>
    </message>
    <message>
        <source>alert.cameraSubtitle</source>
        <translation>Die App nutzt die Kamera Ihres Telefons, um Linsen versteckter Kameras zu erkennen. Bitte erlauben Sie den Kamerazugriff in den Einstellungen.</translation>
    </message>
    <message>
        <source>alert.setting</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>action.setting</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>alert.cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>alert.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>alert.yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>alert.no</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>alert.volumeTitle</source>
        <translation>Warnung: hohe Lautstärke</translation>
    </message>
    <message>
        <source>alert.volumeSubtitle</source>
        <translation>Es wird ein lauter Ton abgespielt, der das Gehör schädigen kann</translation>
    </message>
    <message>
        <source>alert.rateUs</source>
        <translation>Gefällt Ihnen diese App?</translation>
    </message>
    <message>
        <source>alert.rateUsSecond</source>
        <translation>Sagen Sie uns, was Ihnen 
nicht gefällt?</translation>
    </message>
    <message>
        <source>action.scan</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>scanner.titleBLE</source>
        <translation>Bluetooth-Ergebnisse</translation>
    </message>
    <message>
        <source>scanner.titleWifi</source>
        <translation>WLAN-Ergebnisse</translation>
    </message>
    <message>
        <source>scanner.suspicious</source>
        <translation>Verdächtige Geräte:</translation>
    </message>
    <message>
        <source>scanner.favorite</source>
        <translation>Eigene Geräte</translation>
    </message>
    <message>
        <source>scanner.router</source>
        <translation>Router</translation>
    </message>
    <message>
        <source>scanner.unknown</source>
        <translation>UNBEKANNT</translation>
    </message>
    <message>
        <source>scanner.meter</source>
        <translation>m</translation>
    </message>
    <message>
        <source>scanner.feet</source>
        <translation>ft</translation>
    </message>
    <message>
        <source>details.titleBLE</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>details.titleWiFi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>details.description</source>
        <translation>Bewegen Sie sich so, dass der Signalpegel 
steigt</translation>
    </message>
    <message>
        <source>details.name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>details.uuid</source>
        <translation>UUID</translation>
    </message>
    <message>
        <source>details.rssi</source>
        <translation>RSSI-Pegel</translation>
    </message>
    <message>
        <source>details.connectionBLE</source>
        <translation>Bluetooth-Verbindung</translation>
    </message>
    <message>
        <source>details.connectionWiFi</source>
        <translation>WLAN-Verbindung</translation>
    </message>
    <message>
        <source>details.ip</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>details.macAddress</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>action.found</source>
        <translation>Gefunden</translation>
    </message>
    <message>
        <source>action.stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>action.tryAgain</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>camera.title</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>camera.description</source>
        <translation>Versteckte Kameras können eine Infrarot-
Beleuchtung haben, die meist wie rote Punkte aussieht</translation>
    </message>
    <message>
        <source>history.title</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>history.wifi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>history.bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>guide.instructions</source>
        <translation>Anleitungen</translation>
    </message>
    <message>
        <source>guide.tv</source>
        <translation>Fernseher und Monitore</translation>
    </message>
    <message>
        <source>guide.tvDescription</source>
        <translation>Im Zeitalter smarter Geräte haben Fernseher und Computermonitore viele neue Funktionen erhalten, darunter eingebaute Kameras. Diese Kameras sind meist für Videokonferenzen, Gesichtserkennung oder Gestensteuerung gedacht. Wird das Gerät jedoch kompromittiert, können sie auch zur unerlaubten Überwachung missbraucht werden.</translation>
    </message>
    <message>
        <source>guide.light</source>
        <translation>Leuchten</translation>
    </message>
    <message>
        <source>guide.lightDescription</source>
        <translation>Leuchten gehören zur Einrichtung jedes Raums und sorgen für Licht und Atmosphäre. Weil sie unauffällig sind und meist zentral hängen, eignen sie sich jedoch hervorragend als Versteck für Kameras.</translation>
    </message>
    <message>
        <source>guide.airConditioners</source>
        <translation>Klimaanlagen und Lüftungen</translation>
    </message>
    <message>
        <source>guide.airConditionersDescription</source>
        <translation>Klimaanlagen und Lüftungsgitter gibt es in den meisten Räumen; sie kühlen und lüften. Da sie oft hoch an der Wand oder an der Decke sitzen, haben sie freie Sicht auf den ganzen Raum und sind damit ideale Orte für versteckte Kameras.</translation>
    </message>
    <message>
        <source>guide.plants</source>
        <translation>Pflanzen und Dekoration</translation>
    </message>
    <message>
        <source>guide.plantsDescription</source>
        <translation>Topfpflanzen und Dekorationsgegenstände werden als mögliche Verstecke für Kameras oft übersehen. Durch ihr natürliches oder kunstvolles Aussehen lassen sich darin kleine Überwachungsgeräte unauffällig verbergen.</translation>
    </message>
    <message>
        <source>guide.curtains</source>
        <translation>Vorhänge und Jalousien</translation>
    </message>
    <message>
        <source>guide.curtainsDescription</source>
        <translation>Vorhänge und Jalousien schützen die Privatsphäre, können aber auch Kameras verbergen, die Sie unbemerkt beobachten. Die Mechanik und die Stangen dieser Fensterverkleidungen bieten reichlich Platz für Überwachungsgeräte.</translation>
    </message>
    <message>
        <source>guide.bathroom</source>
        <translation>Badezimmer-Ausstattung</translation>
    </message>
    <message>
        <source>guide.bathroomDescription</source>
        <translation>Im Badezimmer ist die Privatsphäre besonders wichtig. Leider ist es auch ein Ziel versteckter Überwachung. Viele Gegenstände im Bad, vom Handtuchhaken bis zum Duschkopf, lassen sich so umbauen, dass sie Kameras verbergen.</translation>
    </message>
    <message>
        <source>guide.typesOfHiddenCameras</source>
        <translation>Arten versteckter Kameras</translation>
    </message>
    <message>
        <source>guide.typesOfHiddenCamerasDescription</source>
        <translation>Versteckte Kameras gibt es in vielen Formen und Größen; jede ist darauf ausgelegt, möglichst unauffällig Aufnahmen zu machen. Sie können in Alltagsgegenständen stecken oder mit ihrer Umgebung verschmelzen und sind daher schwer zu entdecken. Wer die verschiedenen Arten kennt, erkennt mögliche Gefahren und schützt seine Privatsphäre.</translation>
    </message>
    <message>
        <source>guide.objectsToLook</source>
        <translation>Gegenstände, die Sie prüfen sollten</translation>
    </message>
    <message>
        <source>guide.objectsToLookDescription</source>
        <translation>Kameras sind meist gut versteckt, ihre Linse muss aber sichtbar sein. Kabel oder Leuchten einer professionell installierten Kamera sieht man vielleicht nicht, doch die Linse muss frei liegen, damit die Kamera funktioniert. Wenn Sie nach der Linse suchen, finden Sie also auch die Kamera.
 
Häufige Verstecke.
 
Eine Kameralinse soll möglichst viel vom Raum erfassen. Achten Sie deshalb besonders auf die Decke, Wanddekoration, automatische Lufterfrischer und alles oberhalb der Augenhöhe.
 
Die häufigsten Verstecke für Kameras in Innenräumen sind:
 
· Rauchmelder;
 
· Steckdosen;
 
· Verlängerungskabel;
  
· Nachtlichter;
  
· Bücher;
  
· Regale;
  
· Desktop-PCs;
  
· Computermäuse;
  
· Kleine Löcher in Wänden;
  
· Bilder und andere Einrichtungsgegenstände;
  
· Stofftiere;
  
· Lavalampen.
 </translation>
    </message>
    <message>
        <source>guide.router</source>
        <translation>Router</translation>
    </message>
    <message>
        <source>guide.routerDescription</source>
        <translation>Wenn Sie genau hinsehen, stellen Sie vielleicht fest, dass manche kleinen Öffnungen, die wie Kontrollleuchten aussehen, in Wahrheit getarnte Mini-Kameras sind.</translation>
    </message>
    <message>
        <source>guide.smoke</source>
        <translation>Rauchmelder</translation>
    </message>
    <message>
        <source>guide.smokeDescription</source>
        <translation>Mini-Kameras in Rauchmeldern oder in Gehäusen, die wie Rauchmelder aussehen, sind sehr verbreitet, weil die Decke einen weiten Blickwinkel bietet. Verschließen Sie alle verdächtigen Öffnungen, die auch nur entfernt einer Kameralinse ähneln.</translation>
    </message>
    <message>
        <source>guide.clock</source>
        <translation>Uhren</translation>
    </message>
    <message>
        <source>guide.clockDescription</source>
        <translation>Als verbreitete Einrichtungsgegenstände sind auch Uhren ein beliebter Ort für Mini-Kameras. Sie stecken oft in Schrauben, Bauteilen oder im Zifferblatt.</translation>
    </message>
    <message>
        <source>guide.mirror</source>
        <translation>Spiegel</translation>
    </message>
    <message>
        <source>guide.mirrorDescription</source>
        <translation>Hängt ein Spiegel in ungewöhnlicher Höhe oder an einem seltsamen Ort, könnte dort eine versteckte Kamera installiert sein.

Prüfen Sie, ob es ein Einwegspiegel ist. Berühren Sie ihn dazu und beobachten Sie die Berührungsstelle.

Berühren Sie den Spiegel mit dem Fingernagel und achten Sie auf den Abstand zwischen Finger und Spiegelbild. Gibt es einen Abstand, ist es ein gewöhnlicher Spiegel. Berühren sich Fingerspitze und Spiegelbild, ist es ein Einwegspiegel, und dahinter kann sich eine versteckte Kamera befinden.

Achten Sie darauf, wie der Spiegel befestigt ist. Gewöhnliche Spiegel hängen an der Wand, ein Einwegspiegel ist dagegen in die Wand eingelassen.

Richten Sie einen Lichtstrahl auf den Spiegel. Schalten Sie das Licht im Raum aus und halten Sie die Taschenlampe direkt an den Spiegel. Ist es ein Einwegspiegel, wird der Raum dahinter sichtbar.
 
 
 

</translation>
    </message>
    <message>
        <source>guide.socket</source>
        <translation>Steckdosen</translation>
    </message>
    <message>
        <source>guide.socketDescription</source>
        <translation>Eine Kamera kann in einer Steckdose eingebaut sein und ist dort extrem gut verborgen, da die Steckdose unverändert aussieht. Der Stromkreis der Steckdose kann die Kamera mit Strom versorgen. Seien Sie besonders aufmerksam, wenn eine Steckdose nicht funktioniert.</translation>
    </message>
    <message>
        <source>guide.toys</source>
        <translation>Stofftiere</translation>
    </message>
    <message>
        <source>guide.toysDescription</source>
        <translation>Als Einrichtungsgegenstände können Stofftiere Mini-Kameras verbergen. Diese sitzen oft in den Augen, Knöpfen oder anderen kleinen Teilen der Stofftiere.
</translation>
    </message>
    <message>
        <source>faq.howToUseTheApp</source>
        <translation>So nutzen Sie die App</translation>
    </message>
    <message>
        <source>faq.selectScanType</source>
        <translation>Scanart wählen</translation>
    </message>
    <message>
        <source>faq.selectScanTypeDescription</source>
        <translation>Wählen Sie zuerst die Art des Scans —
WLAN oder Bluetooth —
und tippen Sie auf „Scannen“</translation>
    </message>
    <message>
        <source>faq.reviewSuspiciousDevices</source>
        <translation>Verdächtige Geräte prüfen</translation>
    </message>
    <message>
        <source>faq.reviewSuspiciousDevicesDescription</source>
        <translation>Die App zeigt eine Liste verdächtiger Geräte. Tippen Sie auf ein Gerät, um seine Angaben zu sehen. Beim Bluetooth-Scan schätzt die App außerdem die Entfernung zu verdächtigen (unbekannten) Geräten</translation>
    </message>
    <message>
        <source>faq.locateHiddenCameras</source>
        <translation>Versteckte Kameras orten</translation>
    </message>
    <message>
        <source>faq.locateHiddenCamerasDescription</source>
        <translation>Findet der Scan verdächtige Geräte in Ihrer Nähe, könnten es versteckte Kameras sein. Verfolgen Sie die Geräte mit dem Radar und suchen Sie die Umgebung sorgfältig ab, wenn Sie näher kommen (bei Bluetooth-Geräten)</translation>
    </message>
    <message>
        <source>faq.howToUseWiFiScanning</source>
        <translation>So nutzen Sie den WLAN-Scan</translation>
    </message>
    <message>
        <source>faq.cameraDetectionSection</source>
        <translation>Kameraerkennung</translation>
    </message>
    <message>
        <source>faq.lumivexAppGuide</source>
        <translation>Lumivex-App-Anleitung</translation>
    </message>
    <message>
        <source>faq.lumivexAppGuideDescription</source>
        <translation>Unsere App nutzt zwei Methoden, um versteckte Kameras aufzuspüren: Bluetooth und WLAN. Die App durchsucht alle Bluetooth-Geräte in Ihrer Umgebung und alle Geräte in Ihrem WLAN. 

Findet die App unbekannte oder nicht zugeordnete Bluetooth-Geräte, könnten darunter versteckte Kameras sein. So können Sie mögliche Sicherheitsrisiken in Ihrer Umgebung erkennen und beseitigen.</translation>
    </message>
    <message>
        <source>settings.title</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>settings.rate</source>
        <translation>Bewerten</translation>
    </message>
    <message>
        <source>settings.faq</source>
        <translation>Häufige Fragen</translation>
    </message>
    <message>
        <source>settings.support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>settings.privacy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>settings.terms</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>settings.share</source>
        <translation>Mit Freunden teilen</translation>
    </message>
    <message>
        <source>settings.distance</source>
        <translation>Entfernung</translation>
    </message>
    <message>
        <source>settings.meters</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>settings.feet</source>
        <translation>Fuß</translation>
    </message>
    <message>
        <source>settings.shareText</source>
        <translation>Diese App hilft, verdächtige Geräte und versteckte Kameras zu finden:</translation>
    </message>
    <message>
        <source>mail.Title</source>
        <translation>Lumivex — Frage eines Nutzers</translation>
    </message>
</context>
</TS>
