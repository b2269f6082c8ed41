<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Dialogs</name>
    <message>
        <source>Vellumtide, Version 1.1</source>
        <translation>Vellumtide, Version 1.1</translation>
    </message>
    <message>
        <source>Copyright (C) the Vellumtide developers</source>
        <translation>Copyright (C) die Entwickler von Vellumtide</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Automatically catalogs images by subfolders based on modification date</source>
        <translation>Sortiert Bilder automatisch nach ihrem Änderungsdatum in Unterordner ein</translation>
    </message>
    <message>
        <source>&amp;First Image File:</source>
        <translation>&amp;Erste Bilddatei:</translation>
    </message>
    <message>
        <source>&amp;Last Image File:</source>
        <translation>&amp;Letzte Bilddatei:</translation>
    </message>
    <message>
        <source>File &amp;Mask:</source>
        <translation>Datei&amp;maske:</translation>
    </message>
    <message>
        <source>&amp;Output Folder:</source>
        <translation>&amp;Zielordner:</translation>
    </message>
    <message>
        <source>Catalogue &amp;Rule:</source>
        <translation>Ablage&amp;regel:</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <source>Co&amp;py Files</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Mo&amp;ve Files</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <source>Over&amp;write</source>
        <translation>Über&amp;schreiben</translation>
    </message>
    <message>
        <source>Use date &amp;taken</source>
        <translation>&amp;Aufnahmedatum verwenden</translation>
    </message>
    <message>
        <source>Catalog &amp;Images</source>
        <translation>Bilder ei&amp;nsortieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>About Vellumtide</source>
        <translation>Über Vellumtide</translation>
    </message>
    <message>
        <source>Vellumtide</source>
        <translation>Vellumtide</translation>
    </message>
    <message>
        <source>&amp;About Vellumtide...</source>
        <translation>Ü&amp;ber Vellumtide...</translation>
    </message>
    <message>
        <source>Keep &amp;both</source>
        <translation>&amp;Beide behalten</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>Error creating subfolder: %1</source>
        <translation>Fehler beim Anlegen des Unterordners: %1</translation>
    </message>
    <message>
        <source>Copy Error: %1</source>
        <translation>Kopierfehler: %1</translation>
    </message>
    <message>
        <source>This build of Vellumtide cannot read dates taken: it was built without the metadata library (exiv2).</source>
        <translation>Diese Ausgabe von Vellumtide kann kein Aufnahmedatum lesen: Sie wurde ohne die Metadaten-Bibliothek (exiv2) erstellt.</translation>
    </message>
    <message>
        <source>%1 files copied, %2 skipped</source>
        <translation>Dateien: %1 kopiert, %2 übersprungen</translation>
    </message>
    <message>
        <source>%1 files moved, %2 skipped</source>
        <translation>Dateien: %1 verschoben, %2 übersprungen</translation>
    </message>
    <message>
        <source>Please specify the first file</source>
        <translation>Bitte geben Sie die erste Datei an</translation>
    </message>
    <message>
        <source>Please specify the output folder</source>
        <translation>Bitte geben Sie den Zielordner an</translation>
    </message>
    <message>
        <source>Please specify the catalogue rule.
Use YY, YYYY, MM, DD for date components</source>
        <translation>Bitte geben Sie die Ablageregel an.
Verwenden Sie YY, YYYY, MM, DD für die Bestandteile des Datums</translation>
    </message>
    <message>
        <source>Please remove invalid characters %1 from the catalogue rule</source>
        <translation>Bitte entfernen Sie die ungültigen Zeichen %1 aus der Ablageregel</translation>
    </message>
    <message>
        <source>Please specify the output folder as a full path</source>
        <translation>Bitte geben Sie den Zielordner als vollständigen Pfad an</translation>
    </message>
    <message>
        <source>%1 (file time)</source>
        <translation>%1 (Dateizeit)</translation>
    </message>
    <message>
        <source>%1 (already there)</source>
        <translation>%1 (bereits vorhanden)</translation>
    </message>
    <message>
        <source>%1 as %2</source>
        <translation>%1 als %2</translation>
    </message>
    <message>
        <source>%1 (with %2)</source>
        <translation>%1 (mit %2)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Copying file: %1</source>
        <translation>Datei wird kopiert: %1</translation>
    </message>
    <message>
        <source>There were some errors.
Please refer to the list.

Note. The process has been interrupted before it finished</source>
        <translation>Es sind Fehler aufgetreten.
Bitte sehen Sie in der Liste nach.

Hinweis: Der Vorgang wurde vor dem Ende abgebrochen</translation>
    </message>
    <message>
        <source>There were some errors.
Please refer to the list</source>
        <translation>Es sind Fehler aufgetreten.
Bitte sehen Sie in der Liste nach</translation>
    </message>
    <message>
        <source>The process has been interrupted before it finished</source>
        <translation>Der Vorgang wurde vor dem Ende abgebrochen</translation>
    </message>
    <message>
        <source>Copy process finished successfully
Do you wish to close the program?</source>
        <translation>Der Kopiervorgang wurde erfolgreich abgeschlossen.
Möchten Sie das Programm beenden?</translation>
    </message>
    <message>
        <source>The copy process is still running
Do you wish to terminate it?</source>
        <translation>Der Kopiervorgang läuft noch.
Möchten Sie ihn abbrechen?</translation>
    </message>
    <message>
        <source>The date each photo or clip was taken, from its own metadata; a file without one keeps its file time.</source>
        <translation>Das Aufnahmedatum jedes Fotos oder Clips aus seinen eigenen Metadaten; eine Datei ohne Aufnahmedatum behält ihre Dateizeit.</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>The source file changed while it was being copied; the copy was discarded</source>
        <translation>Die Quelldatei hat sich während des Kopierens geändert; die Kopie wurde verworfen</translation>
    </message>
    <message>
        <source>The source file was replaced by another while it was being moved; both were kept</source>
        <translation>Die Quelldatei wurde während des Verschiebens durch eine andere ersetzt; beide wurden behalten</translation>
    </message>
    <message>
        <source>The target is a source file of this job and was not replaced</source>
        <translation>Das Ziel ist eine Quelldatei dieses Auftrags und wurde nicht ersetzt</translation>
    </message>
    <message>
        <source>The source is not a regular file (a link, pipe or device) and was left alone</source>
        <translation>Die Quelle ist keine gewöhnliche Datei (eine Verknüpfung, eine Pipe oder ein Gerät) und wurde nicht angetastet</translation>
    </message>
    <message>
        <source>Every numbered name for the file is taken by another file; it was left alone</source>
        <translation>Jeder nummerierte Name für die Datei ist schon von einer anderen Datei belegt; sie wurde nicht angetastet</translation>
    </message>
</context>
<context>
    <name>Resize</name>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
</context>
</TS>
