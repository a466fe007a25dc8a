import de.jost_net.OBanToo.Dtaus.ASatz;
import de.jost_net.OBanToo.Dtaus.CSatz;
import de.jost_net.OBanToo.Dtaus.DtausDateiParser;
import de.jost_net.OBanToo.Dtaus.ESatz;
import java.io.PrintStream;

// Reads a DTAUS file with the OBanToo parser at level 4 (a blank currency mark allowed) and prints
// what it read, one line per record, fields separated by '|', as UTF-8.
// usage: java DtausCheck FILE
public class DtausCheck {
    public static void main(String[] args) throws Exception {
        PrintStream out = new PrintStream(System.out, true, "UTF-8");
        DtausDateiParser parser = new DtausDateiParser(args[0],
            DtausDateiParser.FALSCHESWAEHRUNGSKENNZEICHENERLAUBT, "Cp437");
        int files = parser.getAnzahlLogischerDateien();
        out.println("files|" + files);
        for (int i = 1; i <= files; i++) {
            parser.setLogischeDatei(i);
            ASatz a = parser.getASatz();
            out.println("A|" + a.getGutschriftLastschrift() + "|" + a.getBlz() + "|" + a.getKonto()
                + "|" + a.getKundenname().trim());
            for (CSatz c = parser.next(); c != null; c = parser.next()) {
                out.println("C|" + c.getTextschluessel() + "|" + c.getBetragInCent() + "|"
                    + c.getBlzEndbeguenstigt() + "|" + c.getKontonummer() + "|"
                    + c.getNameEmpfaenger().trim());
            }
            ESatz e = parser.getESatz();
            out.println("E|" + e.getAnzahlDatensaetze() + "|" + e.getSummeBetraege() + "|"
                + e.getSummeKontonummern() + "|" + e.getSummeBankleitzahlen());
        }
    }
}
