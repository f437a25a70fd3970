#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>

namespace print {

// The custom paper size of the installation (the settings file beside the program, group
// "Paper": CustomName, CustomWidthCm, CustomHeightCm), offered as a custom page size.
std::optional<QPageSize> customPaperSize();

// Page layout from the Report row of a printed form: each stored margin (twips), paper size
// (QPageSize id; QPageSize::Custom for the custom paper) and orientation (QPageLayout
// orientation) that is not empty, over the defaults (A4 portrait, margins of 1 inch).
QPageLayout loadPageLayout(const QString& reportName);
QPageLayout defaultPageLayout();

// Stores margins, paper size and orientation in the Report row of the form. False when the
// row is missing or the write failed (nothing is stored then).
bool savePageLayout(const QString& reportName, const QPageLayout& layout);

// Paper code stored for a layout's page size, and the page size of a stored code.
int paperCode(const QPageSize& size);
QPageSize pageSizeOfCode(int code);

}  // namespace print
