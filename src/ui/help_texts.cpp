// Every help text with its bubble: box, circles and the starting column of each line, so that the
// lines stand centred in the ellipse. Keys with a transfer and a debit version have one row for
// each; the four commands that are both a menu item and a button have a row for each place.
#include "platform/cp437.h"
#include "ui/help.h"

// Holds the table that find_help scans from the top, returning the first row whose key, source and
// kind fit, so a HELP_ANY row placed above a narrower one with the same key would hide it. The box
// is in cells of 8 by 16 pixels, the circles in pixels. The text window loses two rows and three
// columns: the first row's height 10 leaves exactly its 8 lines. Ten lines fill the array without
// an end mark, and help_line_count then stops at HELP_MAX_LINES. The two circles must differ in x,
// or medium_circle ends the program; (136, 49) and (193, 78) give (162, 62).
const HelpEntry HELP_ENTRIES[] = {
    // (0, 0) "Öffnen"
    // Two columns wider than given: its lines ran over the outline.
    {{0, 0}, HELP_ANY, HELP_ANY, 22, 6, 37, 10, {136, 49}, {193, 78},
      {{8, "Auswahl eines Über-"_cp}, {5, "weisungsblocks nach Jahr,"_cp},
       {2, "Monat und Unterteilungsnummer."_cp}, {2, "Ein noch unbelegter Block wird"_cp},
       {5, "durch die Voreinstellung"_cp}, {5, "markiert. Mit der Taste S"_cp},
       {7, "öffnen Sie die vorige"_cp}, {13, "Fassung."_cp}}},
    // (0, 1) "Speichern"
    {{0, 1}, HELP_ANY, HELP_ANY, 24, 8, 32, 8, {136, 65}, {193, 94},
      {{8, "Speichert den"_cp}, {3, "aktuellen Überweisungs-"_cp}, {3, "block auf der Festplatte"_cp},
       {4, "ab. Die vorige Fassung"_cp}, {5, "bleibt als Sicherung"_cp}, {10, "erhalten."_cp}}},
    // (0, 2) "Speichern unter"
    {{0, 2}, HELP_ANY, HELP_ANY, 23, 8, 35, 8, {136, 81}, {193, 110},
      {{7, "Speichert den Über-"_cp}, {4, "weisungsblocks nach Jahr,"_cp},
       {1, "Monat und Unterteilungsnummer."_cp}, {1, "Ein noch unbelegter Block wird"_cp},
       {4, "durch die Voreinstellung"_cp}, {12, "markiert."_cp}}},
    // (0, 3) "Suchen"
    {{0, 3}, HELP_ANY, HELP_ANY, 27, 9, 22, 6, {136, 97}, {193, 126},
      {{5, "Führt eine"_cp}, {1, "Suche im gesamten"_cp}, {3, "Zahlungsarchiv"_cp}, {7, "durch."_cp}}},
    // (0, 4) "DTAUS einlesen"
    {{0, 4}, HELP_ANY, HELP_ANY, 24, 10, 32, 8, {136, 113}, {193, 142},
      {{10, "Liest eine"_cp}, {6, "DTAUS-Datei von der"_cp}, {3, "Diskette, zeigt ihren In-"_cp},
       {4, "halt und übernimmt die"_cp}, {7, "Zahlungen in den"_cp}, {12, "Block."_cp}}},
    // (0, 5) "CSV einlesen"
    {{0, 5}, HELP_ANY, HELP_ANY, 24, 11, 32, 9, {136, 129}, {193, 158},
      {{10, "Liest eine"_cp}, {7, "Tabelle als CSV-"_cp}, {4, "Datei vom Laufwerk oder"_cp},
       {5, "aus dem Programmver-"_cp}, {4, "zeichnis und übernimmt"_cp},
       {7, "ihre Zahlungen in"_cp}, {10, "den Block."_cp}}},
    // (0, 6) "CSV ausgeben"
    {{0, 6}, HELP_ANY, HELP_ANY, 24, 12, 32, 8, {136, 145}, {193, 174},
      {{9, "Schreibt den"_cp}, {6, "aktuellen Block als"_cp}, {3, "CSV-Datei für eine Tabel-"_cp},
       {4, "lenkalkulation auf das"_cp}, {4, "Laufwerk oder ins Pro-"_cp},
       {7, "grammverzeichnis."_cp}}},
    // (1, 0) "Löschen"
    {{1, 0}, HELP_ANY, FORM_CREDIT, 29, 6, 29, 6, {168, 49}, {225, 78},
      {{8, "Löscht die"_cp}, {1, "aktuell angezeigte Über-"_cp}, {3, "weisung aus dem Über-"_cp},
       {6, "weisungsblock."_cp}}},
    {{1, 0}, HELP_ANY, FORM_DEBIT, 29, 6, 29, 6, {168, 49}, {225, 78},
      {{8, "Löscht die"_cp}, {1, "aktuell angezeigte Last-"_cp}, {3, "schrift aus dem Über-"_cp},
       {6, "weisungsblock."_cp}}},
    // (1, 1) "Sortieren"
    {{1, 1}, HELP_ANY, HELP_ANY, 26, 7, 40, 7, {168, 65}, {225, 94},
      {{9, "Sortiert die einge-"_cp}, {5, "gebenen Überweisungen/Last-"_cp},
       {1, "schriften in alphabetischer Reihen-"_cp}, {6, "folge nach dem Empfänger/"_cp},
       {9, "Zahlungspflichtigen."_cp}}},
    // (1, 2) payee picker, from the pull-down
    {{1, 2}, HELP_FROM_MENU, FORM_CREDIT, 28, 7, 43, 12, {168, 81}, {225, 110},
      {{12, "Ermittelt anhand"_cp}, {7, "eines Kürzels im Empfänger-"_cp},
       {4, "feld alle zutreffenden Empfänger"_cp}, {3, "und bietet sie zur Auswahl an. Ist"_cp},
       {4, "die Zuordnung eindeutig, wird der"_cp}, {3, "entsprechende Empfänger ohne Bestä-"_cp},
       {5, "tigung übernommen. Selbsttätig"_cp}, {7, "werden alle empfängerspezi-"_cp},
       {10, "fischen Felder ausge-"_cp}, {17, "füllt."_cp}}},
    {{1, 2}, HELP_FROM_MENU, FORM_DEBIT, 28, 7, 43, 12, {168, 81}, {225, 110},
      {{12, "Ermittelt anhand"_cp}, {7, "eines Kürzels im Zahlungs-"_cp},
       {5, "pflichtigenfeld alle zutreffen-"_cp}, {3, "den Zahlungspflichtigen und bietet"_cp},
       {3, "sie zur Auswahl an. Ist die Zuord-"_cp}, {3, "nung eindeutig, wird der entsprech-"_cp},
       {5, "ende Zahlungspfichtige ohne Be-"_cp}, {5, "stätigung übernommen. Selbsttä-"_cp},
       {6, "tig werden alle spezifischen"_cp}, {11, "Felder ausgefüllt."_cp}}},
    // (1, 2) payee picker, from the button
    {{1, 2}, HELP_FROM_SCREEN, FORM_CREDIT, 6, 13, 43, 12, {392, 430}, {335, 385},
      {{12, "Ermittelt anhand"_cp}, {7, "eines Kürzels im Empfänger-"_cp},
       {4, "feld alle zutreffenden Empfänger"_cp}, {3, "und bietet sie zur Auswahl an. Ist"_cp},
       {4, "die Zuordnung eindeutig, wird der"_cp}, {3, "entsprechende Empfänger ohne Bestä-"_cp},
       {5, "tigung übernommen. Selbsttätig"_cp}, {7, "werden alle empfängerspezi-"_cp},
       {10, "fischen Felder ausge-"_cp}, {17, "füllt."_cp}}},
    {{1, 2}, HELP_FROM_SCREEN, FORM_DEBIT, 6, 13, 43, 12, {392, 430}, {335, 385},
      {{12, "Ermittelt anhand"_cp}, {7, "eines Kürzels im Zahlungs-"_cp},
       {5, "pflichtigenfeld alle zutreffen-"_cp}, {3, "den Zahlungspflichtigen und bietet"_cp},
       {3, "sie zur Auswahl an. Ist die Zuord-"_cp}, {3, "nung eindeutig, wird der entsprech-"_cp},
       {5, "ende Zahlungspfichtige ohne Be-"_cp}, {5, "stätigung übernommen. Selbsttä-"_cp},
       {6, "tig werden alle spezifischen"_cp}, {11, "Felder ausgefüllt."_cp}}},
    // (1, 3) originator picker
    {{1, 3}, HELP_ANY, FORM_CREDIT, 29, 8, 40, 11, {168, 97}, {225, 126},
      {{12, "Bietet alle in"_cp}, {5, "den Stammdaten eingegebenen"_cp},
       {3, "Auftraggeber zur Auswahl an. Ist"_cp}, {2, "die Zuordnung eindeutig, wird der"_cp},
       {1, "entsprechende Auftraggeber ohne Be-"_cp}, {2, "stätigung übernommen. Selbsttätig"_cp},
       {4, "werden alle auftraggeberspezi-"_cp}, {8, "fischen Felder ausge-"_cp}, {16, "füllt."_cp}}},
    {{1, 3}, HELP_ANY, FORM_DEBIT, 29, 8, 40, 11, {168, 97}, {225, 126},
      {{12, "Bietet alle in"_cp}, {5, "den Stammdaten eingegebenen"_cp},
       {4, "Empfänger zur Auswahl an. Ist"_cp}, {2, "die Zuordnung eindeutig, wird der"_cp},
       {1, "entsprechende Empfänger ohne Bestä-"_cp}, {4, "tigung übernommen. Selbsttätig"_cp},
       {5, "werden alle empfängerspezi-"_cp}, {8, "fischen Felder ausge-"_cp}, {16, "füllt."_cp}}},
    // (1, 4) "Diskette", from the pull-down
    {{1, 4}, HELP_FROM_MENU, HELP_ANY, 29, 10, 37, 9, {168, 113}, {225, 142},
      {{11, "Erstellt eine"_cp}, {5, "Diskette mit den eingege-"_cp},
       {3, "benen Überweisungen und Last-"_cp}, {1, "schriften für das Kreditinstitut"_cp},
       {2, "und gibt den Diskettenbegleit-"_cp}, {6, "zettel auf dem Drucker"_cp}, {15, "aus."_cp}}},
    // (1, 4) "Diskette", from the button
    {{1, 4}, HELP_FROM_SCREEN, HELP_ANY, 17, 15, 37, 9, {70, 430}, {147, 370},
      {{11, "Erstellt eine"_cp}, {5, "Diskette mit den eingege-"_cp},
       {3, "benen Überweisungen und Last-"_cp}, {1, "schriften für das Kreditinstitut"_cp},
       {2, "und gibt den Diskettenbegleit-"_cp}, {6, "zettel auf dem Drucker"_cp}, {15, "aus."_cp}}},
    // (1, 5) "Ausdrucken", from the pull-down
    {{1, 5}, HELP_FROM_MENU, HELP_ANY, 29, 11, 27, 8, {168, 129}, {225, 158},
      {{7, "Druckt eine"_cp}, {2, "Liste aller eingege-"_cp}, {3, "benen Überweisungen"_cp},
       {1, "und Lastschriften ein-"_cp}, {3, "schließlich Gesamt-"_cp}, {9, "summe."_cp}}},
    // (1, 5) "Ausdrucken", from the button
    {{1, 5}, HELP_FROM_SCREEN, HELP_ANY, 38, 17, 27, 8, {553, 430}, {496, 385},
      {{7, "Druckt eine"_cp}, {2, "Liste aller eingege-"_cp}, {3, "benen Überweisungen"_cp},
       {1, "und Lastschriften ein-"_cp}, {3, "schließlich Gesamt-"_cp}, {9, "summe."_cp}}},
    // (1, 6) "Skonto", from the pull-down
    {{1, 6}, HELP_FROM_MENU, HELP_ANY, 30, 11, 34, 9, {168, 145}, {225, 174},
      {{9, "Erniedrigt den"_cp}, {5, "Überweisungsbetrag des"_cp}, {2, "aktuellen Formulars um einen"_cp},
       {1, "einstellbaren Prozentsatz und"_cp}, {4, "nimmt entsprechende Ein-"_cp},
       {5, "tragungen im Formular"_cp}, {14, "vor."_cp}}},
    // (1, 6) "Skonto", from the button
    {{1, 6}, HELP_FROM_SCREEN, HELP_ANY, 32, 15, 34, 9, {232, 430}, {289, 385},
      {{9, "Erniedrigt den"_cp}, {5, "Überweisungsbetrag des"_cp}, {2, "aktuellen Formulars um einen"_cp},
       {1, "einstellbaren Prozentsatz und"_cp}, {4, "nimmt entsprechende Ein-"_cp},
       {5, "tragungen im Formular"_cp}, {14, "vor."_cp}}},
    // (1, 7) "Lastschrift" / "Gutschrift"
    {{1, 7}, HELP_ANY, FORM_CREDIT, 29, 13, 31, 6, {168, 161}, {225, 190},
      {{8, "Macht aus der"_cp}, {2, "aktuell angezeigen Über-"_cp}, {5, "weisung eine Last-"_cp},
       {10, "schrift."_cp}}},
    {{1, 7}, HELP_ANY, FORM_DEBIT, 29, 13, 31, 6, {168, 161}, {225, 190},
      {{8, "Macht aus der"_cp}, {2, "aktuell angezeigen Last-"_cp}, {5, "schrift eine Über-"_cp},
       {10, "weisung."_cp}}},
    // (1, 8) "Ersetzen"
    {{1, 8}, HELP_ANY, HELP_ANY, 29, 14, 28, 7, {168, 177}, {225, 206},
      {{6, "Sucht und er-"_cp}, {2, "setzt Textelemente im"_cp}, {2, "Verwendungszweck aller"_cp},
       {1, "Zahlungen des aktuellen"_cp}, {9, "Blocks."_cp}}},
    // (1, 15) "Vorabankündigung", the item below "Ersetzen"
    {{1, 15}, HELP_ANY, HELP_ANY, 33, 15, 32, 8, {200, 193}, {257, 222},
      {{8, "Druckt je Last-"_cp}, {2, "schrift einen Brief an den"_cp}, {1, "Zahlungspflichtigen: Betrag,"_cp},
       {2, "Fälligkeitstag, Mandat. Die"_cp}, {5, "SEPA-Datei nimmt den"_cp}, {13, "Tag."_cp}}},
    // (1, 9) next payment
    {{1, 9}, HELP_ANY, HELP_ANY, 39, 10, 31, 10, {590, 314}, {533, 285},
      {{9, "Blättert im"_cp}, {3, "aktuellen Überweisungs-"_cp}, {2, "block um eine Überweisung"_cp},
       {3, "weiter und stellt falls"_cp}, {2, "nötig ein neues Formular"_cp}, {3, "zur Verfügung. Doppelte"_cp},
       {6, "Zahlungen werden"_cp}, {10, "gemeldet."_cp}}},
    // (1, 10) previous payment
    {{1, 10}, HELP_ANY, HELP_ANY, 40, 12, 30, 6, {590, 144}, {533, 173},
      {{8, "Blättert im"_cp}, {2, "aktuellen Überweisungs-"_cp}, {1, "block um eine Überweisung"_cp},
       {10, "zurück."_cp}}},
    // (1, 11) overview
    {{1, 11}, HELP_ANY, HELP_ANY, 31, 16, 38, 10, {590, 229}, {533, 258},
      {{10, "Die Überblicks-"_cp}, {5, "funktion zeigt eine Liste"_cp}, {5, "mit den wichtigsten Infor-"_cp},
       {2, "mationen aller Überweisungen des"_cp}, {1, "aktuellen Überweisungsblocks. Mit"_cp},
       {3, "einem Mausklick können Sie das"_cp}, {5, "anzuzeigende Formular aus-"_cp}, {14, "wählen."_cp}}},
    // (1, 12) first payment
    {{1, 12}, HELP_ANY, HELP_ANY, 42, 7, 28, 6, {590, 64}, {533, 93},
      {{7, "Blättert im"_cp}, {1, "aktuellen Überweisungs-"_cp}, {2, "block zur ersten Über-"_cp},
       {9, "weisung."_cp}}},
    // (1, 13) last payment
    {{1, 13}, HELP_ANY, HELP_ANY, 45, 16, 28, 6, {590, 393}, {533, 354},
      {{7, "Blättert im"_cp}, {1, "aktuellen Überweisungs-"_cp}, {1, "block zur letzten Über-"_cp},
       {9, "weisung."_cp}}},
    // (1, 14) text key
    {{1, 14}, HELP_ANY, HELP_ANY, 27, 16, 32, 8, {518, 377}, {461, 338},
      {{6, "Der Textschlüssel"_cp}, {2, "bestimmt die Zahlungsart."_cp}, {3, "Standard ist 51 für Gut-"_cp},
       {5, "schriften und 05 für"_cp}, {4, "Lastschriften. Auswahl"_cp}, {9, "auch mit F2."_cp}}},
    // (2, 0) payee master data
    {{2, 0}, HELP_ANY, FORM_CREDIT, 42, 5, 36, 9, {264, 49}, {321, 78},
      {{12, "Dient zum"_cp}, {5, "Erweitern und Bearbeiten"_cp}, {3, "der Empfängerstammdaten. Die"_cp},
       {3, "dort eingetragenen Empfänger"_cp}, {4, "können mittels Empfänger-"_cp},
       {4, "Funktion in Überweisungen"_cp}, {8, "übernommen werden."_cp}}},
    {{2, 0}, HELP_ANY, FORM_DEBIT, 42, 5, 36, 10, {264, 49}, {321, 78},
      {{12, "Dient zum"_cp}, {5, "Erweitern und Bearbeiten"_cp}, {2, "der Zahlungspflichtigenstamm-"_cp},
       {2, "daten. Die dort eingetragenen"_cp}, {1, "Zahlungspflichtigen können mit-"_cp},
       {2, "tels Zahlungspflichtigenfunk-"_cp}, {6, "tion in Lastschriften"_cp},
       {8, "übernommen werden."_cp}}},
    // (2, 1) originator master data
    {{2, 1}, HELP_ANY, FORM_CREDIT, 42, 6, 36, 9, {264, 65}, {321, 94},
      {{12, "Dient zum"_cp}, {5, "Erweitern und Bearbeiten"_cp}, {3, "der Auftraggeberstammdaten."_cp},
       {1, "Ein dort eingetragener Auftrag-"_cp}, {3, "geber kann mittels Auftrag-"_cp},
       {7, "geber-Funktion über-"_cp}, {10, "nommen werden."_cp}}},
    {{2, 1}, HELP_ANY, FORM_DEBIT, 42, 6, 36, 9, {264, 65}, {321, 94},
      {{12, "Dient zum"_cp}, {5, "Erweitern und Bearbeiten"_cp}, {3, "der Empfängerstammdaten. Ein"_cp},
       {3, "dort eingetragener Empfänger"_cp}, {5, "kann mittels Empfänger-"_cp},
       {7, "Funktion übernommen"_cp}, {13, "werden."_cp}}},
    // (3, 0) "Drucker"
    {{3, 0}, HELP_ANY, HELP_ANY, 44, 7, 32, 9, {328, 49}, {385, 78},
      {{7, "Einstellung des"_cp}, {3, "Papiereinzuges (manuell"_cp}, {2, "oder automatisch) und An-"_cp},
       {1, "passung der Randeinstellung"_cp}, {2, "an die am Drucker vorein-"_cp},
       {6, "gestellte Schrift-"_cp}, {12, "größe."_cp}}},
    // (3, 1) "Laufwerk"
    {{3, 1}, HELP_ANY, HELP_ANY, 49, 7, 30, 8, {328, 65}, {385, 94},
      {{7, "Festlegung des"_cp}, {2, "Diskettenlaufwerks, das"_cp}, {2, "zum Beschreiben der Dis-"_cp},
       {2, "kette für das Kreditin-"_cp}, {6, "stitut verwendet"_cp}, {8, "werden soll."_cp}}},
    // (3, 2) "Skonto"
    {{3, 2}, HELP_ANY, HELP_ANY, 49, 8, 28, 6, {328, 81}, {385, 110},
      {{4, "Einstellung eines"_cp}, {2, "Prozentwertes, den die"_cp}, {1, "Skontofunktion als Vor-"_cp},
       {5, "gabe verwendet."_cp}}},
    // (3, 3) "Datum"
    {{3, 3}, HELP_ANY, HELP_ANY, 49, 9, 30, 8, {328, 97}, {385, 126},
      {{7, "Legt den Zeit-"_cp}, {3, "punkt für den Monats-"_cp}, {3, "umbruch fest. Es kann"_cp},
       {1, "wahlweise der 1. oder 15."_cp}, {3, "Tag im Monat angewählt"_cp}, {10, "werden."_cp}}},
    // (3, 5) "SEPA"
    {{3, 5}, HELP_ANY, HELP_ANY, 43, 11, 35, 8, {328, 129}, {385, 158},
      {{6, "Einstellungen für die"_cp}, {5, "Bankdateien: DTAUS oder"_cp},
       {4, "SEPA, SEPA-Version, Wäh-"_cp}, {4, "rung der Beträge, Gläubi-"_cp},
       {5, "ger-ID, Lastschriftart"_cp}, {10, "und Vorlauf."_cp}}},
    // (7, 0) SEPA dialog: what "Diskette" produces
    {{7, 0}, HELP_ANY, HELP_ANY, 44, 10, 35, 6, {372, 106}, {420, 135},
      {{5, "Was \"Diskette\" erzeugt:"_cp}, {3, "die DTAUS-Datei dtaus1.txt"_cp},
       {3, "oder SEPA-Dateien, wie sie"_cp}, {5, "jede Bank heute nimmt."_cp}}},
    // (7, 1) the SEPA version
    {{7, 1}, HELP_ANY, HELP_ANY, 47, 14, 32, 6, {400, 170}, {420, 199},
      {{5, "Die aktuelle Version"_cp}, {5, "nehmen alle Banken,"_cp}, {7, "die ältere noch"_cp},
       {12, "viele."_cp}}},
    // (7, 2) the currency
    {{7, 2}, HELP_ANY, HELP_ANY, 40, 17, 39, 8, {436, 222}, {470, 250},
      {{9, "Die Währung, in der"_cp}, {7, "die Beträge eingegeben"_cp},
       {5, "werden. DM werden für SEPA"_cp}, {7, "mit 1,95583 DM je Euro"_cp},
       {6, "umgerechnet, jede Zahlung"_cp}, {7, "auf den Cent gerundet."_cp}}},
    // (7, 3) the direct-debit kind
    {{7, 3}, HELP_ANY, HELP_ANY, 43, 18, 36, 7, {388, 234}, {430, 263},
      {{6, "CORE: die Basis-Last-"_cp}, {5, "schrift für alle Zahler;"_cp}, {7, "B2B: die Firmenlast-"_cp},
       {7, "schrift nur zwischen"_cp}, {11, "Unternehmen."_cp}}},
    // (7, 4) the creditor identifier
    {{7, 4}, HELP_ANY, HELP_ANY, 44, 9, 35, 7, {456, 290}, {470, 230},
      {{7, "Von der Bundesbank"_cp}, {5, "vergebene Gläubiger-ID,"_cp}, {6, "nötig für SEPA-Last-"_cp},
       {5, "schriften, zum Beispiel"_cp}, {7, "DE98ZZZ09999999999."_cp}}},
    // (7, 5) the lead days
    {{7, 5}, HELP_ANY, HELP_ANY, 42, 12, 37, 7, {424, 330}, {470, 280},
      {{6, "Tage von heute bis zur"_cp}, {7, "Ausführung der Über-"_cp}, {5, "weisungen und Fälligkeit"_cp},
       {9, "der Lastschriften"_cp}, {12, "(0 bis 30)."_cp}}},
    // (7, 6) instant credit transfers
    {{7, 6}, HELP_ANY, HELP_ANY, 40, 19, 38, 9, {396, 250}, {430, 279},
      {{8, "Echtzeit: jede Über-"_cp}, {5, "weisung als SEPA-Echtzeit-"_cp}, {4, "überweisung, in Sekunden gut-"_cp},
       {4, "geschrieben, auch am Wochen-"_cp}, {5, "ende, zum Preis einer nor-"_cp}, {6, "malen; Ausführung heute"_cp},
       {12, "plus Vorlauf."_cp}}},
    // (8, 0) printer dialog: printouts into the file
    {{8, 0}, HELP_ANY, HELP_ANY, 43, 12, 36, 6, {316, 262}, {334, 228},
      {{6, "Jeder Ausdruck wird an"_cp}, {5, "LPT1.PRN im Programmver-"_cp}, {5, "zeichnis angehängt, wie"_cp}, {5, "ihn ein Drucker bekäme."_cp}}},
    // (8, 1) printer dialog: a printer of the system
    {{8, 1}, HELP_ANY, HELP_ANY, 43, 14, 36, 6, {316, 294}, {334, 260},
      {{6, "Jeder Ausdruck ist ein"_cp}, {5, "Druckauftrag an den ge-"_cp}, {5, "wählten Drucker (CUPS);"_cp}, {7, "R zeigt alle Drucker."_cp}}},
    // (8, 2) printer dialog: a PDF folder
    {{8, 2}, HELP_ANY, HELP_ANY, 43, 16, 36, 7, {316, 326}, {334, 292},
      {{7, "Jeder Ausdruck wird"_cp}, {5, "eine PDF-Datei im Ordner;"_cp}, {5, "ein fehlender Ordner wird"_cp}, {7, "angelegt. ~/ ist Ihr"_cp}, {9, "Heimverzeichnis."_cp}}},
    // (5, 0) number of the current payment
    {{5, 0}, HELP_ANY, FORM_CREDIT, 17, 10, 30, 5, {80, 110}, {137, 139},
      {{4, "Nummer der aktuellen"_cp}, {1, "Überweisung innerhalb des"_cp}, {4, "Überweisungsblocks."_cp}}},
    {{5, 0}, HELP_ANY, FORM_DEBIT, 17, 10, 30, 5, {80, 110}, {137, 139},
      {{4, "Nummer der aktuellen"_cp}, {1, "Lastschrift innerhalb des"_cp}, {4, "Überweisungsblocks."_cp}}},
    // (5, 1) block identifier
    {{5, 1}, HELP_ANY, HELP_ANY, 4, 9, 35, 8, {320, 92}, {263, 121},
      {{9, "Bezeichnet den"_cp}, {2, "aktuellen Überweisungsblock."_cp},
       {1, "Der Bezeichner besteht aus Mo-"_cp}, {2, "nat, Jahr und Unterteilungs-"_cp},
       {5, "nummer innerhalb eines"_cp}, {13, "Monats."_cp}}},
    // (5, 2) block total
    {{5, 2}, HELP_ANY, HELP_ANY, 34, 5, 30, 8, {532, 27}, {475, 57},
      {{8, "Summe aller"_cp}, {3, "Beträge aus dem aktu-"_cp}, {2, "ellen Überweisungsblock."_cp},
       {2, "Lastschriften gehen mit"_cp}, {4, "negativem Vorzeichen"_cp}, {12, "ein."_cp}}},
    // (5, 3) name
    {{5, 3}, HELP_ANY, FORM_CREDIT, 44, 13, 24, 5, {300, 150}, {357, 179},
      {{8, "Name,"_cp}, {2, "Vorname/Firma des"_cp}, {5, "Empfängers."_cp}}},
    {{5, 3}, HELP_ANY, FORM_DEBIT, 44, 13, 24, 5, {300, 150}, {357, 179},
      {{4, "Name, Vorname/"_cp}, {1, "Firma des Zahlungs-"_cp}, {5, "pflichtigen."_cp}}},
    // (5, 4) place
    {{5, 4}, HELP_ANY, FORM_CREDIT, 37, 13, 29, 5, {540, 150}, {483, 179},
      {{7, "Postleitzahl"_cp}, {4, "und (Wohn-)Ort des"_cp}, {8, "Empfängers."_cp}}},
    {{5, 4}, HELP_ANY, FORM_DEBIT, 37, 13, 29, 5, {540, 150}, {483, 179},
      {{5, "Postleitzahl und"_cp}, {1, "(Wohn-)Ort des Zahlungs-"_cp}, {7, "pflichtigen."_cp}}},
    // (5, 5) account number
    {{5, 5}, HELP_ANY, FORM_CREDIT, 32, 15, 28, 6, {200, 180}, {257, 209},
      {{5, "Kontonummer des"_cp}, {2, "Empfängers. Ihre Prüf-"_cp}, {2, "ziffer wird beim Blät-"_cp},
       {6, "tern geprüft."_cp}}},
    {{5, 5}, HELP_ANY, FORM_DEBIT, 32, 15, 28, 7, {200, 180}, {257, 209},
      {{7, "Kontonummer"_cp}, {3, "des Zahlungspflich-"_cp}, {2, "tigen. Ihre Prüfziffer"_cp},
       {4, "wird beim Blättern"_cp}, {9, "geprüft."_cp}}},
    // (5, 6) bank code
    {{5, 6}, HELP_ANY, FORM_CREDIT, 23, 14, 32, 7, {475, 176}, {415, 206},
      {{9, "Bankleitzahl"_cp}, {2, "des Empfänger-Kreditinsti-"_cp}, {1, "tutes. Sie wird während des"_cp},
       {3, "Vor- und Zurückblätterns"_cp}, {10, "überprüft."_cp}}},
    // Two columns wider than given: "Zahlungspflichtigen-Kredit-" ran over the outline.
    {{5, 6}, HELP_ANY, FORM_DEBIT, 22, 14, 34, 7, {475, 176}, {415, 206},
      {{8, "Bankleitzahl des"_cp}, {2, "Zahlungspflichtigen-Kredit-"_cp},
       {2, "institutes. Sie wird während"_cp}, {4, "des Vor- und Zurückblät-"_cp},
       {8, "terns überprüft."_cp}}},
    // (5, 7) bank name
    {{5, 7}, HELP_ANY, FORM_CREDIT, 43, 17, 32, 7, {300, 214}, {357, 243},
      {{6, "Bankverbindung des"_cp}, {2, "Empfängers in Worten. Ist"_cp}, {3, "das Feld leer, setzt ZEP"_cp},
       {3, "den Namen zur Bankleit-"_cp}, {10, "zahl ein."_cp}}},
    {{5, 7}, HELP_ANY, FORM_DEBIT, 43, 17, 32, 7, {300, 214}, {357, 243},
      {{6, "Bankverbindung des"_cp}, {4, "Zahlungspflichtigen in"_cp}, {2, "Worten. Ist das Feld leer,"_cp},
       {3, "setzt ZEP den Namen zur"_cp}, {6, "Bankleitzahl ein."_cp}}},
    // (5, 8) amount
    {{5, 8}, HELP_ANY, FORM_CREDIT, 29, 19, 19, 4, {420, 246}, {363, 275},
      {{1, "Überweisungs- "_cp}, {5, "betrag."_cp}}},
    {{5, 8}, HELP_ANY, FORM_DEBIT, 29, 19, 19, 4, {420, 246}, {363, 275},
      {{3, "Betrag der"_cp}, {2, "Lastschrift."_cp}}},
    // (5, 9) purpose
    {{5, 9}, HELP_ANY, HELP_ANY, 44, 23, 29, 6, {300, 315}, {357, 344},
      {{5, "Verwendungszweck"_cp}, {2, "(z.B. Rechnungsnummer,"_cp}, {1, "Kundennummer und Vermerk"_cp},
       {4, "über Skontoabzug)."_cp}}},
    // (5, 10) originator's name and place
    {{5, 10}, HELP_ANY, FORM_CREDIT, 47, 14, 22, 5, {300, 320}, {357, 291},
      {{3, "Name, Vorname/"_cp}, {1, "Firma und Ort des"_cp}, {3, "Auftraggebers."_cp}}},
    {{5, 10}, HELP_ANY, FORM_DEBIT, 47, 14, 22, 5, {300, 320}, {357, 291},
      {{3, "Name, Vorname/"_cp}, {1, "Firma und Ort des"_cp}, {4, "Empfängers."_cp}}},
    // (5, 11) originator's account number
    {{5, 11}, HELP_ANY, FORM_CREDIT, 33, 18, 25, 4, {200, 372}, {257, 343},
      {{6, "Kontonummer"_cp}, {2, "des Auftraggebers."_cp}}},
    {{5, 11}, HELP_ANY, FORM_DEBIT, 33, 18, 25, 4, {200, 372}, {257, 343},
      {{6, "Kontonummer"_cp}, {4, "des Empfängers."_cp}}},
    // (6, 0) the account whose check digits do not fit, below its warning
    {{6, 0}, HELP_ANY, HELP_ANY, 20, 18, 40, 9, {146, 250}, {196, 266},
      {{11, "Die Kontonummer"_cp}, {7, "besteht die Prüfziffern-"_cp}, {6, "rechnung ihrer Bank nicht,"_cp},
       {5, "meist ein Tippfehler. Über-"_cp}, {5, "nehmen speichert sie trotz-"_cp},
       {6, "dem, Abbruch führt zurück"_cp}, {8, "ins Feld Kontonummer."_cp}}},
    // (6, 1) the successor of a dissolved bank code, below its question
    {{6, 1}, HELP_ANY, HELP_ANY, 21, 18, 38, 8, {110, 250}, {160, 266},
      {{9, "Diese Bankleitzahl"_cp}, {6, "wird gelöscht; die Bank"_cp}, {4, "nimmt Zahlungen an sie bald"_cp},
       {4, "nicht mehr an. Ja setzt die"_cp}, {4, "Nachfolge-Bankleitzahl ein,"_cp},
       {7, "Nein behält die alte."_cp}}},
    // (6, 2) a transfer's printout again, below its offer
    {{6, 2}, HELP_ANY, HELP_ANY, 20, 18, 40, 9, {146, 258}, {196, 280},
      {{8, "Ja druckt die Begleit-"_cp}, {5, "zettel der letzten Übergabe"_cp}, {5, "(bei SEPA die Begleitliste)"_cp},
       {5, "noch einmal, aus den Dateien"_cp}, {5, "auf der Diskette, nicht aus"_cp},
       {8, "dem Block. Nein druckt"_cp}, {10, "die Zahlungsliste."_cp}}},
};

// Taken from the array itself, so a row added or removed above changes the bound of find_help's
// loop with it, and the table needs no closing row. The division has to stand here, after the
// initialiser: help.h declares HELP_ENTRIES without a size, so sizeof cannot be applied to it in a
// file that sees only the header. The extern declarations in help.h also give both constants
// external linkage; a const at namespace scope is otherwise local to its file, and find_help in
// help.cpp would not link. The cast turns the unsigned sizeof result into the int that the loop
// index is compared with.
const int HELP_ENTRY_COUNT = int(sizeof HELP_ENTRIES / sizeof HELP_ENTRIES[0]);
