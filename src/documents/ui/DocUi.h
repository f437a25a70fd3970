#pragma once
#include <QString>

#include "documents/engine/DocPrintTexts.h"
#include "print/GridReport.h"

class QLabel;
class QLineEdit;
class QWidget;

// Small pieces the document windows share.
namespace documents {

// A label at (x, y) twips in `parent`, one field high, as wide as its text.
QLabel* addLabel(QWidget* parent, const QString& text, int x, int y, const QString& name = {});
// The "*" beside a required field, in the highlight colour.
QLabel* addMark(QWidget* parent, int x, int y);
// A box only the window writes: disabled, in the tooltip background colour, showing the start
// of whatever text it is given.
void setDisplayOnly(QLineEdit* box);
// The texts of a printout as the grid report takes them.
print::PrintTexts toPrintTexts(const PrintTexts& texts);

}  // namespace documents
