// The guide of the page (F1): how the window works, and what differs from
// the desktop window because a browser runs it.
export const guideHtml = `
<h2>Routenkonverter im Browser</h2>
<p>Diese Seite wandelt Velko|4.0- und 4.1-Routendateien in das Format von Velko|4.2 um, genau wie das Fenster
„routenkonverter“. Sie arbeitet ganz auf diesem Computer: keine Routendatei verlässt ihn, und die Seite
braucht kein Netz.</p>
<h3>Umwandeln</h3>
<ol>
<li><b>Datei &gt; Öffnen…</b> (Strg+O) oder eine Datei auf die Seite ziehen: oben steht die Datei, wie sie
gelesen wurde, unten ihre Umwandlung. Die Statuszeile nennt, was umgewandelt wurde und was dabei verloren
ging.</li>
<li>Zeilen mit Textverlust sind am Rand markiert und farbig hinterlegt, der verlorene Text oben hervorgehoben.
<b>Extras &gt; Nächster Verlust</b> (F8) und <b>Vorheriger Verlust</b> (Umschalt+F8) springen hin.</li>
<li>Beide Bereiche lassen sich bearbeiten. Unten markiert ein rotes Zeichen jede Zeile, die nicht mehr im
Format Velko|4.2 ist. Nach Änderungen oben wandelt <b>Extras &gt; Neu umwandeln</b> (F5) neu um; Strg+Z holt
ersetzte Änderungen von unten zurück.</li>
<li><b>Datei &gt; Speichern</b> (Strg+S) schreibt den unteren Text als „.rte“-Datei.</li>
</ol>
<h3>Was im Browser anders ist</h3>
<ul>
<li><b>Speichern:</b> Chrome und Edge zeigen ihren Speichern-Dialog; die Seite schreibt nur in die dort
gewählte Datei. Heißt sie nicht auf „.rte“, gibt die Seite die Datei „….rte“ als Download an den Browser.
Firefox und Safari haben keinen solchen Dialog: die Seite fragt nach dem Namen und übergibt die Datei als
Download; der Browser legt sie in seinem Download-Ordner ab und ersetzt dort keine vorhandene Datei.</li>
<li><b>Kein Schreiben an Ort und Stelle:</b> die Seite kennt den Ordner der geöffneten Datei nicht. Sie ersetzt
eine Datei nur, wenn Sie sie im Speichern-Dialog selbst wählen; Sicherungskopien und feste Verknüpfungen
(Hardlinks) der Originaldatei behandelt nur das Fenster „routenkonverter“.</li>
<li><b>Tasten:</b> Strg+O, Strg+S, F5, F8 und F1 gehören auf dieser Seite dem Routenkonverter. Alt+D, Alt+E
und Alt+H behält mancher Browser für sich (etwa Alt+D für die Adresszeile): dann öffnet <b>F10</b> die
Menüleiste, die Pfeiltasten wählen, Eingabe führt aus.</li>
<li><b>Beenden:</b> eine Seite darf ihren Tab nicht selbst schließen; schließen Sie ihn im Browser.</li>
<li><b>Mehrere Dateien:</b> Chrome und Edge schreiben in einen Ordner, den Sie wählen; andere Browser geben
eine ZIP-Datei als Download.</li>
</ul>
`;
