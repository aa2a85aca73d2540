#pragma once

#include <QString>

// Table texts separate their lines with CR LF, as the files have always held them; the text
// editors separate lines with LF.

// A stored text for an editor: CR LF and a lone CR become LF.
QString EditorLines(QString stored);
// An editor's text for the table: every LF becomes CR LF.
QString StoredLines(QString shown);
