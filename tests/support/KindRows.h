#pragma once
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "documents/engine/DjKind.h"

// The sixteen document kinds as the user meets them, one row per kind and type, written out
// literally (never read from the program's kind table). A new kind is a new row here; the
// parameterised tests over the rows take it up.
namespace kindrows {

// The party a document's goods come from or go to.
struct Counterpart {
    const char* column;
    const char* table;
    const char* filter;
    const char* field;         // the header text box
    const char* button;        // its ">" picker button
    const char* picker;
    const char* layoutSource;
    const char* label;
    const char* noneChosen;    // the save's message when none is chosen
    const char* notFound;      // ... when the typed name is not the chosen one
    const char* printLabel;
    const char* addressLabel;  // "" none
};

struct KindRow {
    const char* code;
    int type;
    // menu and list window
    const char* menuCaption;
    const char* menuControl;
    const char* tile;
    const char* listForm;
    const char* listCaption;
    const char* buttonWord;    // the list's add, modify and delete buttons name it
    int listColumns;
    // document window and line editor
    const char* docForm;
    const char* docCaption;
    const char* docTitle;
    const char* idMember;
    // The tab order after the exit button, by objectName; empty: not pinned here.
    QStringList tabAfterExit;
    const Counterpart* counterpart;  // none for the four shaped kinds
    const char* dateLabel;
    const char* warehouseLabel;
    const char* warehouseMessage;
    const char* linesCaption;
    const char* totalLabel;    // "" none
    const char* noLines;
    const char* editorForm;
    const char* editorAdd;
    const char* editorModify;
    const char* deleteConfirmation;
    const char* searchCaption;
    const char* reportKindText;  // "" none
    bool drillDown;
    // storage and numbering
    const char* header;
    const char* lines;
    const char* link;
    int djlx;                  // -1: none
    const char* prefix;
    const char* periodFill;
    const char* queryFill;
    // stock and price
    documents::StockShape shape;
    int sign;
    documents::PriceRule price;
    bool deletePriceReset;
    documents::DefaultPrice defaultPrice;

    QString path() const { return QString("路径：仓库管理\\") + listCaption; }
    QString addButton() const { return QString("新增") + buttonWord + "(&A)"; }
    QString modifyButton() const { return QString("修改") + buttonWord + "(&E)"; }
    QString deleteButton() const { return QString("删除") + buttonWord + "(&D)"; }
    // The program's row of the kind.
    const documents::DjKind& kind() const;
};

// All sixteen, in menu order.
std::span<const KindRow> all();
// The rows of the given codes, in the order given (both types of a code).
std::vector<KindRow> of(std::initializer_list<const char*> codes);
// The rows that pass the filter.
template <class F>
std::vector<KindRow> where(F keep) {
    std::vector<KindRow> out;
    for (const KindRow& r : all())
        if (keep(r)) out.push_back(r);
    return out;
}

// A test name for a row: the code, with the type after it where the code has two.
std::string name(const KindRow& r);
template <class P>
std::string paramName(const P& info) { return name(info.param); }
inline void PrintTo(const KindRow& r, std::ostream* os) { *os << name(r); }

}  // namespace kindrows
