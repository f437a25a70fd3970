#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "documents/engine/DjKind.h"
#include "documents/engine/Document.h"

class QWidget;

// The extension points of the one document design. Every hook does nothing by default, which
// is what the kinds with a counterpart, one warehouse and one priced line grid use; a kind with
// a control of its own in the header, a check of its own, a second line grid or a line rule of
// its own registers its hooks by kind code. A posting of another shape is the engine's: the
// save and the delete post through documents::posterFor(kind).
namespace documents {

class DocWindow;
class LineGridModel;

class DocHooks {
public:
    virtual ~DocHooks() = default;

    // Controls of the kind's own in the header frame (a type list), made when the window is built.
    virtual void buildHeaderExtra(DocWindow& window, QWidget* headerFrame) {
        (void)window;
        (void)headerFrame;
    }
    // The Edit load has read the stored document: show it in those controls.
    virtual void loadHeaderExtra(DocWindow& window, const Document& stored) {
        (void)window;
        (void)stored;
    }
    // Their values into the document the save or the print takes.
    virtual void readHeaderExtra(const DocWindow& window, Document& doc) const {
        (void)window;
        (void)doc;
    }
    // A check of the kind's own, before the save's checks; the message that refuses, or nothing.
    virtual std::optional<QString> extraCheck(const DocWindow& window, const Document& doc) const {
        (void)window;
        (void)doc;
        return std::nullopt;
    }
    // A second line grid beside the first (its own frame, buttons and editor); nullptr: none.
    virtual QWidget* buildSecondLineGrid(DocWindow& window) {
        (void)window;
        return nullptr;
    }
    // A rule of the kind's own on a confirmed line (row `editedRow` of the lines when it is
    // changed, -1 when it is added); the message that refuses, or nothing.
    virtual std::optional<QString> checkLine(const LineGridModel& lines, int editedRow,
                                             const DocLine& line) const {
        (void)lines;
        (void)editedRow;
        (void)line;
        return std::nullopt;
    }
};

using DocHooksFactory = std::function<std::unique_ptr<DocHooks>(const DjKind&)>;
// Registers the hooks of a kind (an empty factory removes them).
void registerDocHooks(KindCode code, DocHooksFactory factory);
// The kind's hooks; the default hooks where none are registered.
std::unique_ptr<DocHooks> docHooksFor(const DjKind& kind);

}  // namespace documents
