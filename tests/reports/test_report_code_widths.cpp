// The factory widths of the report grids' code columns show the longest code the program
// proposes whole, measured with the grid's font.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>

#include "documents/engine/DjKind.h"
#include "print/FactoryLayouts.h"
#include "ui/Grid.h"

namespace {

// The widest code of each kind of code column.
QString longestDocumentNumber() {
    QString prefix;
    for (const documents::DjKind& k : documents::allKinds())
        if (k.numberPrefix.size() > prefix.size()) prefix = k.numberPrefix;
    return prefix + QStringLiteral("2026-1231-32767");  // the day's counter goes to 32767
}

struct CodeColumn {
    const char* key;
    QString longest;
};

TEST(ReportCodeWidths, FitTheLongestProposedCode) {
    // Goods and partner codes are a category's initials and six digits; the categories'
    // initials are taken at six letters.
    const CodeColumn kCodes[] = {
        {"djh", longestDocumentNumber()},
        {"spbh", QStringLiteral("WJGYSM000001")},
        {"dwbh", QStringLiteral("WJGYSM000001")},
        {"ckbh", QStringLiteral("CK0001")},
        {"ygbh", QStringLiteral("YG00001")},
        {"bmbh", QStringLiteral("BM0001")},
    };
    ui::Grid grid;
    const QFontMetrics fm(grid.font());
    int checked = 0;
    const QStringList files = QDir(QStringLiteral(":/resources/layouts")).entryList({QStringLiteral("frmbbcx_*.json")});
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        QFile f(QStringLiteral(":/resources/layouts/") + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const print::FactoryLayout layout = print::parseFactoryLayout(file.chopped(5), f.readAll());
        for (const print::FactoryGrid& g : layout.grids)
            for (const print::FactoryColumn& c : g.columns) {
                if (!c.visible || c.widthTwips == 0) continue;
                for (const CodeColumn& code : kCodes) {
                    if (c.key != QLatin1String(code.key)) continue;
                    const int needed = (fm.horizontalAdvance(code.longest) + 8) * 15;  // with the cell's margins
                    EXPECT_GE(c.widthTwips, needed)
                        << file.toStdString() << " " << code.key << ": " << c.widthTwips << " twips, "
                        << code.longest.toStdString() << " needs " << needed;
                    ++checked;
                }
            }
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
