#include <gtest/gtest.h>

#include "support/QtPrint.h"

#include <algorithm>

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QLocale>
#include <QSignalSpy>

#include "ui/Grid.h"
#include "ui/GridModel.h"

namespace {

using ui::GridColumns;
using ui::GridModel;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The lines of a document: row number, hidden goods id, name, quantity.
GridColumns lineColumns() {
    return {{"hh", "行号", 500, Qt::AlignCenter, false},
            {"spid", "货品编号", 0, kLeft, true},
            {"spmc", "货品名称", 2400, kLeft, false},
            {"sl", "数量", 1200, kRight, false}};
}

QStringList columnTexts(const GridModel& m, int col) {
    QStringList out;
    for (int r = 1; r < m.rows(); ++r) out << m.text(r, col);
    return out;
}

void fillColumn(GridModel& m, int col, const QStringList& texts) {
    if (m.rows() < texts.size() + 1) m.setRows(int(texts.size()) + 1);
    for (int i = 0; i < texts.size(); ++i) m.setText(i + 1, col, texts[i]);
}

TEST(GridModel, HoldsColumnsAndCellsWithoutAView) {
    GridModel m;
    m.setColumns(lineColumns());
    m.setRows(3);
    m.setText(1, 2, "螺丝");
    m.setNumber(1, 3, 1234.5, 2);
    m.setCellData(1, 1, 17);
    m.setText(2, 2, "合 计:");
    m.setDataRow(2, false);

    EXPECT_EQ(m.cols(), 4);
    EXPECT_EQ(m.rows(), 3);
    EXPECT_EQ(m.text(0, 3), QString("数量")) << "row 0 is the header";
    EXPECT_EQ(m.columnIndex("SL"), 3);
    EXPECT_EQ(m.colWidth(2), 2400);
    EXPECT_TRUE(m.colHidden(1));
    EXPECT_EQ(m.colAlignment(3), kRight);
    EXPECT_EQ(m.text(1, 3), QString("1,234.50"));
    EXPECT_DOUBLE_EQ(m.number(1, 3), 1234.5);
    EXPECT_EQ(m.cellData(1, 1), QVariant(17));
    EXPECT_FALSE(m.isDataRow(2));

    // The Qt model rows are the rows below the header.
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.index(0, 2).data().toString(), QString("螺丝"));
    EXPECT_EQ(m.index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), kRight);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString("货品名称"));

    // What a printout or an export reads of it.
    const ui::GridSource& s = m;
    EXPECT_EQ(s.sourceRowCount(), 2);
    EXPECT_EQ(s.sourceText(0, 2), QString("螺丝"));
    EXPECT_FALSE(s.sourceIsDataRow(1));
    EXPECT_EQ(s.sourceColumns().size(), 4);
}

TEST(GridModel, EditsThroughTheModelReportTheGridRow) {
    GridModel m;
    m.setColumns(lineColumns());
    m.setColCheckBox(1, true);
    m.setRows(3);
    const QModelIndex qty = m.index(1, 3);
    EXPECT_FALSE(m.flags(qty) & Qt::ItemIsEditable) << "read-only until made editable";
    m.setEditable(true);
    EXPECT_TRUE(m.flags(qty) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.flags(m.index(1, 0)) & Qt::ItemIsEditable) << "the row numbers never";
    EXPECT_TRUE(m.flags(m.index(1, 1)) & Qt::ItemIsUserCheckable);

    QSignalSpy edited(&m, &GridModel::cellEdited);
    EXPECT_TRUE(m.setData(qty, "5", Qt::EditRole));
    EXPECT_TRUE(m.setData(m.index(0, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(m.text(2, 3), QString("5"));
    EXPECT_TRUE(m.checked(1, 1));
    ASSERT_EQ(edited.count(), 2);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 2);
    EXPECT_EQ(edited.at(0).at(1).toInt(), 3);
    // Writes from code are not user edits.
    m.setText(1, 3, "7");
    EXPECT_EQ(edited.count(), 2);
}

TEST(GridModel, AGridShowsAModelHandedToIt) {
    GridModel lines;
    lines.setColumns(lineColumns());
    fillColumn(lines, 2, {"螺母", "垫圈"});

    ui::Grid g;
    g.setGridModel(&lines);
    EXPECT_EQ(g.gridModel(), &lines);
    EXPECT_EQ(g.model(), &lines);
    EXPECT_EQ(g.gridModel()->rows(), 3);
    EXPECT_EQ(g.gridModel()->text(2, 2), QString("垫圈"));
    EXPECT_EQ(g.columnWidth(2), 2400 / 15);
    EXPECT_TRUE(g.isColumnHidden(1));

    // Changes made on the model reach the view.
    lines.setColWidth(3, 1500);
    lines.setColHidden(2, true);
    EXPECT_EQ(g.columnWidth(3), 100);
    EXPECT_TRUE(g.isColumnHidden(2));
    g.gridModel()->setText(1, 3, "2");
    EXPECT_EQ(lines.text(1, 3), QString("2"));

    g.setGridModel(nullptr);  // back to its own model
    EXPECT_NE(g.gridModel(), &lines);
    EXPECT_EQ(g.gridModel()->rows(), 1);

    auto* shortLived = new GridModel;
    shortLived->setColumns(lineColumns());
    g.setGridModel(shortLived);
    EXPECT_EQ(g.gridModel()->cols(), 4);
    delete shortLived;
    EXPECT_EQ(g.model(), g.gridModel());
    EXPECT_EQ(g.gridModel()->rows(), 1);
    g.gridModel()->setText(0, 0, "x");  // still usable
}

// ---- sorting

TEST(GridModel, SortsChineseTextsByPinyinWhateverTheDefaultLocale) {
    const QLocale previous;
    for (const QLocale& l : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
                             QLocale(QLocale::Chinese, QLocale::China)}) {
        SCOPED_TRACE(l.name().toStdString());
        QLocale::setDefault(l);
        GridModel m;
        m.setCols(3);
        fillColumn(m, 1, {"张三", "王五", "", "李四", "阿明", "12", "赵六", "陈七", "3.50"});
        for (int r = 1; r < m.rows(); ++r) m.setText(r, 2, QString::number(r));
        m.sortRows(1, Qt::AscendingOrder);
        EXPECT_EQ(columnTexts(m, 1), QStringList({"", "3.50", "12", "阿明", "陈七", "李四", "王五",
                                                  "张三", "赵六"}));
        EXPECT_EQ(m.text(8, 2), QString("1")) << "rows travel with their cells";
        m.sortRows(1, Qt::DescendingOrder);
        EXPECT_EQ(columnTexts(m, 1), QStringList({"赵六", "张三", "王五", "李四", "陈七", "阿明",
                                                  "12", "3.50", ""}));
    }
    QLocale::setDefault(previous);
}

// Codes and document numbers (letters and digits only) take a quicker path: the same order as
// the collation gives.
TEST(GridModel, TextSortAgreesWithTheChineseCollation) {
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const QList<QStringList> columns = {
        {"CG0010", "cg0002", "CG001", "A10", "a9", "b", "B", "10A", "Z", "", "0a", "cg0002"},
        {"CG-001", "CG_001", "CG 001", "cg.001", "CG001", "cg001"},
        {"螺丝M6", "LS01", "垫圈", "ls01", "Ａ", "A", "abc", "阿胶", "𠀀", "zz"},
    };
    for (const QStringList& texts : columns) {
        SCOPED_TRACE(texts.join(",").toStdString());
        GridModel m;
        m.setCols(2);
        fillColumn(m, 1, texts);
        m.sortRows(1, Qt::AscendingOrder);
        QStringList expected = texts;
        std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
            if (a.isEmpty() != b.isEmpty()) return a.isEmpty();
            return collator.compare(a, b) < 0;
        });
        EXPECT_EQ(columnTexts(m, 1), expected);
    }
}

TEST(GridModel, EqualTextsKeepTheirOrderAndSubtotalsStayInPlace) {
    GridModel m;
    m.setCols(3);
    fillColumn(m, 1, {"王", "李", "王", "小 计:", "张", "李"});
    fillColumn(m, 2, {"1", "2", "3", "4", "5", "6"});
    m.setDataRow(4, false);
    m.sortRows(1, Qt::AscendingOrder);
    EXPECT_EQ(columnTexts(m, 2), QStringList({"2", "1", "3", "4", "6", "5"}));
    m.sortRows(1, Qt::DescendingOrder);
    EXPECT_EQ(columnTexts(m, 2), QStringList({"1", "3", "2", "4", "5", "6"}));
}

// Bulk column writes: a whole column is taken over, a part lands from its first row and is cut
// at the last row; merged runs and views see the new texts.
TEST(GridModel, ColumnTextsWrittenInBulk) {
    GridModel m;
    m.setColumns(lineColumns());
    m.setRows(5);
    m.setMergeCells(ui::MergeMode::Free);
    m.setMergeCol(2, true);
    fillColumn(m, 2, {"垫片", "垫片", "垫片", "垫片"});
    EXPECT_EQ(m.mergedRange(1, 2), qMakePair(1, 4));

    QSignalSpy changed(&m, &GridModel::dataChanged);
    m.setColumnTexts(2, 1, {"螺丝", "螺丝", "螺母", "垫片"});
    EXPECT_EQ(columnTexts(m, 2), QStringList({"螺丝", "螺丝", "螺母", "垫片"}));
    EXPECT_EQ(m.mergedRange(1, 2), qMakePair(1, 2));
    EXPECT_EQ(m.mergedRange(3, 2), qMakePair(3, 3));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().column(), 2);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 3);

    m.setColumnTexts(3, 3, {"1.00", "2.00", "3.00"});
    EXPECT_EQ(columnTexts(m, 3), QStringList({"", "", "1.00", "2.00"})) << "cut at the last row";
    m.setColumnTexts(2, 4, {"螺母"});
    EXPECT_EQ(m.mergedRange(3, 2), qMakePair(3, 4));

    m.setColumnTexts(2, 0, {"x"});
    m.setColumnTexts(2, 5, {"x"});
    m.setColumnTexts(9, 1, {"x"});
    EXPECT_EQ(columnTexts(m, 2), QStringList({"螺丝", "螺丝", "螺母", "螺母"})) << "rows and columns outside: nothing";
    EXPECT_EQ(m.text(0, 2), QString("货品名称"));

    ui::TextPool pool;
    const int bolt = pool.keepText(u"螺栓");
    m.setColumnTexts(3, 1, pool, {bolt, 0, bolt});
    EXPECT_EQ(columnTexts(m, 3), QStringList({"螺栓", "", "螺栓", "2.00"})) << "by index into a pool";
}

// `cols` columns and `n` empty rows below the header.
void withRows(GridModel& m, int cols, int n) {
    m.setCols(cols);
    m.setRows(n + 1);
}

// Texts written again and again, sorted, inserted and removed: every cell reads what was last
// written to it, also after the store dropped the texts no cell shows any more; a cell that
// shares its text with its neighbour changes alone.
TEST(GridModel, CellsKeepTheirTextsThroughRewritesSortsAndEdits) {
    constexpr int n = 2000;
    GridModel m;
    withRows(m, 3, n);
    const QString pad(200, QLatin1Char('x'));
    for (int round = 0; round < 4; ++round)  // more than a million dropped characters
        for (int r = 1; r <= n; ++r) {
            m.setText(r, 1, QStringLiteral("%1-%2").arg(round).arg(r % 7) + pad);
            m.setText(r, 2, QString::number(n - r));
        }
    for (int r = 1; r <= n; ++r) ASSERT_EQ(m.text(r, 1), QStringLiteral("3-%1").arg(r % 7) + pad) << r;

    m.sortRows(2, Qt::AscendingOrder);
    EXPECT_EQ(m.text(1, 2), QString("0"));
    EXPECT_EQ(m.text(1, 1), QStringLiteral("3-%1").arg(n % 7) + pad);
    EXPECT_EQ(m.text(n, 1), QStringLiteral("3-1") + pad);

    GridModel same;
    same.setCols(2);
    fillColumn(same, 1, {"螺丝", "螺丝", "螺丝"});
    same.setText(2, 1, "螺母");
    EXPECT_EQ(columnTexts(same, 1), QStringList({"螺丝", "螺母", "螺丝"}));
    same.insertRow(2);
    same.setText(2, 1, "垫片");
    same.removeRow(1);
    EXPECT_EQ(columnTexts(same, 1), QStringList({"垫片", "螺母", "螺丝"}));
    EXPECT_EQ(same.textView(3, 1), QStringView(u"螺丝"));
    same.setRows(1);
    same.setRows(3);
    EXPECT_EQ(columnTexts(same, 1), QStringList({"", ""})) << "rows cut and added again are empty";
}

// A text given as UTF-8 reads as QString::fromUtf8 reads it, whether ASCII alone, Chinese,
// ASCII before Chinese, beyond the basic plane or not valid UTF-8 (overlong, a surrogate, cut
// short, a stray continuation byte), at the edges of the two- and three-byte forms, with a byte
// order mark first or inside; a long text after a short one and a short one after a long one leave
// nothing of the other.
TEST(GridModel, Utf8TextsReadAsDecoded) {
    const QByteArray cases[] = {"SP0001", "螺丝钉", "2024-01-05 螺母", "M8\xF0\xA0\x80\x80x", "ab\xFF\xFE" "cd",
                                "", QByteArray(300, 'x'), "短", "caf\xC3\xA9", "\xC2\x80\xDF\xBF",
                                "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD", "a\xC0\x80", "\xE0\x80\x80",
                                "x\xED\xA0\x80", "螺\xE4\xB8", "\xC3", "\x80螺", "螺\xBF丝", "a\xEF\xBB\xBF" "b",
                                "\xE8\x9E\xBA\xE4\xB8\x9D\xE9\x92\x89 M8", "\xEF\xBB\xBF" "abc",
                                // a three-byte form whose second or third byte is no continuation
                                "\xE8\x9E" "A", "\xE8" "A\xBA", "\xC3" "A",
                                // ASCII runs of eight and more, broken off at and after a word's edge
                                "12345678\xE8\x9E\xBA", "0123456789abcdef\xC3", "ABCDEFGHIJ\xFFxyz", "abcdefgh",
                                // longer than a block of the store, ASCII and Chinese
                                QByteArray(70000, 'y'), QByteArray("螺").repeated(30000)};
    GridModel m;
    m.setCols(1);
    m.setRows(int(std::size(cases)) + 1);
    int r = 1;
    for (const QByteArray& b : cases) m.setTextUtf8(r++, 0, b);
    r = 1;
    for (const QByteArray& b : cases) EXPECT_EQ(m.text(r++, 0), QString::fromUtf8(b)) << b.constData();
    m.setTextUtf8(0, 0, "表头");
    EXPECT_EQ(m.text(0, 0), QString("表头"));

    // Written over again and again, texts equal to a neighbour's and texts that are not: each
    // cell reads its last text, through the compactions the dropped texts bring about.
    GridModel w;
    w.setCols(1);
    w.setRows(201);
    const QByteArray pad(3000, 'x');
    for (int round = 0; round < 20; ++round)
        for (int r = 1; r <= 200; ++r)
            w.setTextUtf8(r, 0, (r % 3 == 0 ? QByteArray("螺母") : "螺丝" + QByteArray::number(round + r / 2)) + pad);
    for (int r = 1; r <= 200; ++r)
        ASSERT_EQ(w.text(r, 0), QString::fromUtf8((r % 3 == 0 ? QByteArray("螺母") : "螺丝" + QByteArray::number(19 + r / 2)) + pad)) << r;
}

// A text kept once shows in every cell set from it, through a compaction of the store that
// other cells' dropped texts bring about and through sorts; a cell written over changes alone;
// an unknown id and the header row are left as they are; ids end with the rows.
TEST(GridModel, KeptTextsShowInTheirCellsThroughCompactionsAndRewrites) {
    constexpr int n = 2000;
    GridModel m;
    withRows(m, 3, n);
    m.keepText(u"不在格中的字");
    const int screw = m.keepText(u"螺丝");
    const int nut = m.keepText(u"螺母");
    for (int r = 1; r <= n; ++r) m.setKeptText(r, 1, r % 3 == 0 ? nut : screw);
    const QString pad(200, QLatin1Char('x'));
    for (int round = 0; round < 4; ++round)  // more than a million dropped characters
        for (int r = 1; r <= n; ++r) m.setText(r, 2, QStringLiteral("%1-%2").arg(round).arg(r) + pad);
    m.setKeptText(5, 2, nut);
    for (int r = 1; r <= n; ++r)
        ASSERT_EQ(m.text(r, 1), r % 3 == 0 ? QString("螺母") : QString("螺丝")) << r;
    EXPECT_EQ(m.text(5, 2), QString("螺母"));
    EXPECT_EQ(m.text(6, 2), QStringLiteral("3-6") + pad);

    m.setText(3, 1, "垫片");
    EXPECT_EQ(m.text(3, 1), QString("垫片"));
    EXPECT_EQ(m.text(6, 1), QString("螺母"));
    m.sortRows(1, Qt::AscendingOrder);
    EXPECT_EQ(m.text(1, 1), QString("垫片"));
    EXPECT_EQ(m.text(n, 1), QString("螺丝"));

    m.setKeptText(2, 0, 99);
    m.setKeptText(0, 0, screw);
    EXPECT_EQ(m.text(2, 0), QString());
    EXPECT_EQ(m.text(0, 0), QString());

    m.setRows(1);
    m.setRows(3);
    m.setKeptText(1, 1, screw);
    EXPECT_EQ(m.text(1, 1), QString()) << "an id from before the rows were removed";
    m.setKeptText(1, 1, m.keepText(u"垫圈"));
    EXPECT_EQ(m.text(1, 1), QString("垫圈"));
}

// A bulk fill's pool texts, shown by cells far apart down a column and across columns, show
// through compactions and rewrites; index 0 and an index outside the pool leave a cell empty.
TEST(GridModel, ABulkFillsPoolTextsShowThroughCompactions) {
    constexpr int n = 3000;
    GridModel m;
    m.setColumns({{"a", "甲"}, {"b", "乙"}, {"c", "丙"}});
    ui::TextPool pool;
    const int screw = pool.keepText(u"螺丝"), nut = pool.keepText(u"螺母");
    EXPECT_EQ(pool.keepText(u""), 0);
    QVector<int> a(n), b(n, screw);
    for (int r = 0; r < n; ++r) a[r] = r % 3 == 0 ? nut : (r % 3 == 1 ? screw : pool.keepText(QString::number(r)));
    a[7] = 0;
    a[8] = pool.size();
    a[9] = -1;
    m.setRowsWithTexts(n, pool, {{0, a}, {1, b}, {7, a}});
    ASSERT_EQ(m.rows(), n + 1);
    const auto expected = [&](int r) {
        const int i = r - 1;
        return i >= 7 && i <= 9 ? QString() : i % 3 == 0 ? QString("螺母") : i % 3 == 1 ? QString("螺丝") : QString::number(i);
    };
    const QString pad(300, QLatin1Char('x'));
    for (int round = 0; round < 3; ++round) {  // more than a million dropped characters
        for (int r = 1; r <= n; ++r) m.setText(r, 2, QStringLiteral("%1-%2").arg(round).arg(r) + pad);
        for (int r = 1; r <= n; ++r) {
            ASSERT_EQ(m.text(r, 0), expected(r)) << r << " in round " << round;
            ASSERT_EQ(m.text(r, 1), QString("螺丝")) << r;
        }
    }
    m.setText(2, 0, "垫片");
    EXPECT_EQ(m.text(2, 0), QString("垫片"));
    EXPECT_EQ(m.text(5, 0), QString("螺丝")) << "the other cells of the text keep it";
    EXPECT_EQ(m.text(5, 1), QString("螺丝"));
}

// The model keeps the rules of Qt's item models through every kind of change (the tester
// checks each change as it happens and warns at a fault).
TEST(GridModel, PassesTheItemModelTester) {
    QStringList faults;
    static QStringList* sink = nullptr;
    sink = &faults;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext&, const QString& msg) {
        if (t != QtDebugMsg && t != QtInfoMsg) sink->append(msg);
    });
    {
        GridModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
        m.setColumns(lineColumns());
        m.setRows(4);
        fillColumn(m, 2, {"螺丝", "垫片", "螺母"});
        m.setCellBold(1, 0, 2, 3);
        m.setColCheckBox(3, true);
        m.setChecked(1, 3, true);
        m.insertRow(2);
        m.addRow();
        m.appendRows(3);
        m.removeRow(1);
        m.sortRows(2, Qt::DescendingOrder);
        ui::TextPool pool;
        const int x = pool.keepText(u"x");
        m.setRowsWithTexts(5, pool, {{2, {x, 0, x, x, x}}});
        m.setColumnTexts(1, 2, {"x", "y"});
        m.setColumnTexts(2, 2, pool, {0, x});
        m.setMergeCells(ui::MergeMode::Free);
        m.setMergeCol(2, true);
        m.setRedraw(false);
        m.setText(3, 2, "z");
        m.setRedraw(true);
        m.setCols(6);
        m.setCols(2);
        m.setRows(1);
        m.setRows(3);
        m.setCols(0);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace
