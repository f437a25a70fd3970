#pragma once
#include <QString>
#include <functional>

class QWidget;

// Opening a stored document read-only from a report row (DjDrillDown). The document module
// installs the opener; reports call it by the document kind's code ("cgrk", "xsck", ...).
namespace core {

// Shows the document `id` of the kind read-only and modally over `parent`; false when the kind
// is unknown.
using DocumentOpener = std::function<bool(const QString& kindCode, qint64 id, QWidget* parent)>;

// Installs the opener (an empty function removes it); returns the one it replaced.
DocumentOpener setDocumentOpener(DocumentOpener opener);
// False when no opener is installed or it opened nothing.
bool openDocumentReadOnly(const QString& kindCode, qint64 id, QWidget* parent);

}  // namespace core
