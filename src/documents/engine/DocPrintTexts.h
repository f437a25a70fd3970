#pragma once
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "documents/engine/DocumentStore.h"

// The texts the list print and the document print hand to the grid report, by print element
// (Reportset.obj). The stored title (PageHeader_bt) is never among them. Pure.
namespace documents {

struct DjKind;

// What the list print reads of the list window.
struct ListPrintInput {
    bool monthMode = true;
    QString monthText;     // the month list's text ("全部", "三月")
    QDate from, to;        // range mode
    QString operatorName;  // LoginCzyXm
    int pageNumber = 1;
};

// What the document print reads of the document window.
struct DocPrintInput {
    QString counterpartText;                // the counterpart field
    std::optional<PartnerDetails> details;  // the counterpart's row; none when missing
    QString djh;
    QDate date;
    QString maker;                          // the maker box
    QString handler;                        // the handler combo's text
    QString typeText;                       // the type list's text (damage and overflow)
    QStringList warehouseTexts;             // the warehouse combos' texts
    int pageNumber = 1;
};

using PrintTexts = QMap<QString, QString>;

// What the assembly's own printed form (rpt_spczd) reads of the document window, as shown.
struct AssemblyPrintInput {
    QString djh;              // the number box
    QDate date;
    QString warehouseText;    // the warehouse combo
    QString beforeTotalText;  // txtqhj, with its separators and places
    QString afterTotalText;   // txthhj
    QString handler;          // the handler combo
    QString maker;            // the maker box
};

// The left edge and width of a form element, in twips.
struct FormPlacement {
    int left = 0;
    int width = 0;
    bool operator==(const FormPlacement&) const = default;
};

class DocPrintTexts {
public:
    // The nineteen print elements of a window, in their order.
    static const QStringList& elements();

    // "日期：" and the month text, or the range "日期：<from>至<to>" in the short date form.
    static QString periodText(const ListPrintInput& in);
    // The counterpart's details: the address label and address, "  联系人:" and the contact,
    // "  单位电话:" and the telephone, each part only when its column is not Null.
    static QString detailsLine(const QString& addressLabel, const PartnerDetails& d);

    static PrintTexts listTexts(const ListPrintInput& in);
    static PrintTexts documentTexts(const DjKind& kind, const DocPrintInput& in);

    // The document print runs only with lines and, for a kind with a counterpart, a chosen one.
    // For the assembly the lines are those of its before grid; the after grid is not tested.
    static bool canPrintDocument(const DjKind& kind, int lineCount, bool counterpartChosen);

    // The texts of the assembly form's elements: the title, number, warehouse and date of the
    // page header, the two block headings with their totals ("￥:"), the footer captions with
    // the maker and the handler, and the "/" of the page indicator. Everything as shown.
    static PrintTexts assemblyFormTexts(const AssemblyPrintInput& in);
    // The form's print width: the sum of the before grid's column widths, hidden ones as 0.
    static int assemblyPrintWidth(const QVector<int>& beforeColumnWidths);
    // Where the elements that follow the print width stand: the title across it, the number,
    // the two totals and the page indicator (Field1 "n", Field2 "/", Field3 "m") flush right,
    // the warehouse over its left 70 % and the date over its right 30 %.
    static QMap<QString, FormPlacement> assemblyFormPlacement(int printWidth);
};

}  // namespace documents
