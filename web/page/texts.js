// The window's own German texts, as the desktop window shows them. Texts of
// the conversion (reports, warnings, outcomes) come from the core.

export const APPLICATION_TITLE = 'Velko4 to Velko4.2 Routenkonverter';
export const WINDOW_CAPTION = 'Routenkonverter Velko|4 zu Velko|4.2';
export const UPPER_CAPTION = 'Velko|4.0 oder 4.1 Routendatei';
export const LOWER_CAPTION = 'Velko|4.2 Routendatei';
export const UPPER_PANE_NAME = 'Velko 4.0 oder 4.1 Routendatei';
export const LOWER_PANE_NAME = 'Velko 4.2 Routendatei';
export const STAYS_HERE = 'Ihre Routendateien bleiben auf diesem Computer: die Seite schickt nichts ins Netz.';

// Each entry: caption with "&" before its access key, key, hint.
export const MENUS = [
  {
    id: 'datei', caption: '&Datei', entries: [
      { id: 'open', caption: 'Ö&ffnen...', key: 'Strg+O', hint: 'Existierende Datei öffnen' },
      { id: 'save', caption: '&Speichern', key: 'Strg+S', hint: 'Aktuelle Datei Speichern' },
      { separator: true },
      { id: 'exit', caption: '&Beenden', key: '', hint: 'Diese Anwendung beenden' },
    ],
  },
  {
    id: 'extras', caption: '&Extras', entries: [
      { id: 'convert', caption: 'Neu &umwandeln', key: 'F5', hint: 'Oberen Text erneut umwandeln' },
      { id: 'nextLoss', caption: '&Nächster Verlust', key: 'F8', hint: 'Zur nächsten Zeile mit Textverlust springen' },
      { id: 'previousLoss', caption: '&Vorheriger Verlust', key: 'Umschalt+F8',
        hint: 'Zur vorherigen Zeile mit Textverlust springen' },
      { id: 'batch', caption: '&Mehrere Dateien umwandeln…', key: 'Strg+Umschalt+O',
        hint: 'Viele Routendateien auf einmal in einen Ordner umwandeln' },
    ],
  },
  {
    id: 'hilfe', caption: '&Hilfe', entries: [
      { id: 'guide', caption: '&Anleitung', key: 'F1', hint: 'Anleitung zum Routenkonverter anzeigen' },
      { separator: true },
      { id: 'about', caption: 'Ü&ber Routenkonverter…', key: '', hint: 'Version und Lizenz anzeigen' },
    ],
  },
];

export const CARET_PLACE = (line, field) => `Zeile ${line}, Feld ${field}`;
export const CARET_PLACE_NAME = 'Position der Einfügemarke';
export const UPPER_CHANGED = 'Oberer Bereich geändert – F5 wandelt neu um';
export const HAND_CHANGES_REPLACED = 'Änderungen von Hand im unteren Bereich ersetzt – Strg+Z holt sie zurück';
export const NOTHING_LOST = 'Nichts verloren';
export const FAILED_OPEN = (name) => `Öffnen von ${name} fehlgeschlagen`;
export const LOWER_KEPT = 'unten steht weiter der bisherige Text';
export const LOWER_KEPT_FROM = (name) => `unten steht weiter die Umwandlung von ${name}`;
export const NOT_SAVED = (name) => `Speichern von ${name} fehlgeschlagen`;
export const NOTHING_SAVED = 'nichts gespeichert';
export const SAVED_DOWNLOAD = 'als Download an den Browser übergeben';

export const CANNOT_OPEN = (name) => `Datei ${name} kann nicht geöffnet werden`;
export const CANNOT_READ = (name) => `Datei ${name} kann nicht gelesen werden`;
export const CANNOT_CREATE = (name) => `Datei ${name} kann nicht erstellt werden`;
export const WRITE_FAILED = 'Stream-Write-Fehler';
export const CAPACITY = 'Text überschreitet Memo-Kapazität';
export const UNEXPECTED = 'Unerwarteter Fehler';
export const OK = 'OK';

export const SAVE_TITLE = 'Velko|4.2 Routendatei speichern !';
export const SAVE_NAME_LABEL = 'Datei&name:';
export const SAVE_FILTERS = [
  { description: 'Velko4.2 Routendatei(*.rte)', accept: { 'text/plain': ['.rte'] } },
  { description: 'Textdatei(*.txt)', accept: { 'text/plain': ['.txt'] } },
];
export const SAVE_BUTTON = '&Speichern';
export const CANCEL = 'Abbrechen';
export const SAVE_DOWNLOAD_NOTE =
  'Der Browser legt die Datei in seinem Download-Ordner ab; eine Datei dieses Namens dort ersetzt er nicht, sondern nummeriert die neue.';
export const SAVE_OTHER_NAME = (chosen, target) =>
  `Gewählt war ${chosen}; gespeichert wird als ${target}. Der Browser darf nur in die gewählte Datei schreiben, daher geht ${target} als Download an den Browser.`;
export const OPEN_ACCEPT = '.rte,.txt,text/plain';

export const EXIT_REFUSED = 'Der Browser lässt die Seite sich nicht selbst schließen – bitte den Tab schließen';

export const ABOUT_TITLE = 'Über Routenkonverter';
export const ABOUT_TEXT = (version, license) => `Routenkonverter ${version}\n\n`
  + 'Wandelt Routendateien von Velko|4.0 und 4.1 in das Format von Velko|4.2 um: '
  + 'jeder Routenpunkt bekommt zu seinen 13 Feldern die zwei neuen Felder "-". '
  + 'Das Fenster "routenkonverter" zeigt die Datei und ihre Umwandlung zum Nachbessern, '
  + '"rte-konvert" wandelt auf der Kommandozeile einzelne Dateien und ganze Ordner um.\n\n'
  + `Lizenz: ${license}`;

export const BATCH = {
  title: 'Mehrere Dateien umwandeln',
  addFiles: 'Dateien &hinzufügen…',
  addFolder: '&Ordner hinzufügen…',
  remove: '&Entfernen',
  target: '&Zielordner:',
  chooseTarget: '&Durchsuchen…',
  zipTarget: 'Der Browser kann hier keinen Ordner beschreiben: die Dateien kommen in eine ZIP-Datei als Download.',
  zipName: 'Routen-Velko4.2.zip',
  replace: 'Vorhandene Dateien e&rsetzen',
  copyLog: '&Protokoll kopieren',
  convert: '&Umwandeln',
  cancel: 'Abbrechen',
  close: '&Schließen',
  cancelling: 'Wird abgebrochen…',
  progress: (done, total) => `${done} von ${total} Dateien bearbeitet`,
  targetFolder: (folder) => `Zielordner: ${folder}`,
  notWrittenExists: 'Nicht geschrieben: Zieldatei existiert',
  cancelled: 'Nicht umgewandelt: abgebrochen',
  error: (message) => `Fehler: ${message}`,
  logLine: (file, outcome) => (outcome ? `${file}: ${outcome}` : file),
  logCopied: (n) => `Protokoll kopiert: ${n === 1 ? '1 Zeile' : `${n} Zeilen`}`,
};

// What the page can do differently from the desktop window, told in the guide.
export const GUIDE_TITLE = 'Anleitung';
export const SPLITTER_NAME = 'Teiler zwischen den Bereichen';
