/*
 * Converts line breaks between the table's CR LF and the editors' LF; CR LF is replaced first, so
 * it gives one LF and not two.
 */
#include "shell/ui/TableLines.h"

QString EditorLines(QString stored) {
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return stored;
}

QString StoredLines(QString shown) {
    shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return shown;
}
