#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>

namespace db {
class Connection;
class Transaction;
}

namespace print {

// The custom paper size of the installation (the settings file beside the program, group
// "Paper": CustomName, CustomWidthCm, CustomHeightCm), offered as a custom page size.
std::optional<QPageSize> customPaperSize();
// Stores the custom paper size; false when the settings file cannot be written.
bool saveCustomPaperSize(const QString& name, double widthCm, double heightCm);

// Page layout from the Report row of a printed form: each stored margin (twips), paper size
// (QPageSize id; QPageSize::Custom for the custom paper) and orientation (QPageLayout
// orientation) that is not empty, over the defaults (A4 portrait, margins of 1 inch).
// Throws db::DbError when the row cannot be read.
QPageLayout loadPageLayout(db::Connection& c, const QString& reportName);
QPageLayout defaultPageLayout();

// Stores margins, paper size and orientation in the Report row of the form, inside the
// caller's open write transaction. False when the row is missing (nothing is stored then).
// Throws db::DbError when the write fails.
bool savePageLayout(db::Transaction& t, const QString& reportName, const QPageLayout& layout);

// Paper code stored for a layout's page size, and the page size of a stored code.
int paperCode(const QPageSize& size);
QPageSize pageSizeOfCode(int code);

}  // namespace print
