#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>
#include <span>

// The document kinds as data. One row per kind (damage and overflow are two types of one
// kind); every window, the numbering, the save with its posting, the delete, the search and the
// prints take their kind's values from its row. The rows live in DjKindTable.cpp.
namespace documents {

enum class KindCode { Cgrk, Xsth, Scrk, Lyth, Jchr, Jr, Xsck, Cgth, Lyck, Jrhc, Jc, Bsby, Spcz, Ckdb, Kcpd };

// Which way a kind moves stock.
enum class Direction { StockIn, StockOut, BeforeOutAfterIn, Transfer, RecordOnly };

// The menu group of the main window the kind's item stands in.
enum class MenuGroup { StockIn, StockOut, Warehouse };

// The shape of a kind's posting; each shape has its own StockPoster.
enum class StockShape { Standard, DamageOverflow, Assembly, Transfer, Count };

// What a posting does to the moving average price spxxb.pjjj.
enum class PriceRule { None, Blend, AssemblyOwn };

// The unit price the line editor proposes for chosen goods.
enum class DefaultPrice { None, Ysrkj, Ysckj, Pjjj, CountRule };

// The line editor a kind uses.
enum class EditorStyle { Priced, QuantityOnly, Count };

// How the document print fills its header texts.
enum class PrintStyle { CounterpartDetails, CounterpartName, DamageOverflow, Transfer, Count, OwnForm };

// Which picker results a counterpart picker sets.
enum class PickerResult { Partner, Department };  // XzDwId/XzDwmc, XzBmId/XzBmmc

// A list grid column: its key, the result field that fills it and how the text is made.
enum class CellFormat { Text, Amount, ShortDate, TypeText };
struct ListKey {
    QString key;
    QString field;  // empty: filled after the fill (row number)
    CellFormat format = CellFormat::Text;
};

// The party the goods come from or go to.
struct CounterpartSpec {
    QString column;        // header column: dwid, bmid
    QString table;         // wldwb, bmxxb
    QString filter;        // fixed condition on the table ("dwlx = 1"); empty: none
    int partnerType = 0;   // wldwb counterparts: the dwlx the filter keeps, 0 every partner
    QString codeColumn;    // dwbh, bmbh
    QString nameColumn;    // dwmc, bmmc
    QString pinyinColumn;  // pysz
    QString fieldObject;   // txtdwmc, txtbmmc
    QString buttonObject;  // cmddwmc, cmdbmmc
    QString picker;        // frmxz_gys ...
    PickerResult pickerResult = PickerResult::Partner;
    QString layoutSource;  // master list whose GridSet rows give the pop-up headers
    QString fixedCodeHeader;  // pop-up header texts that replace the layout's (any partner)
    QString fixedNameHeader;
    QString label;         // "供 应 商："
    QString msgNoneChosen; // "请选择供应商！"
    QString msgNotFound;   // "无该供应商，请重新选择供应商！"
    QString printLabel;    // "供应商:"
    QString printAddressLabel;  // "供应商地址:"; empty: the print reads no details
};

// A warehouse field of the header.
struct WarehouseSpec {
    QString column;        // ckid; fhckid / shckid
    QString comboObject;   // cbockmc; cbofhck / cboshck
    QString nameField;     // the list and header query's field of its name: ckmc; fhck / shck
    QString label;         // "收货仓库："
    QString msgNoneChosen; // "请选择收货仓库"
    QString msgGone;       // "该仓库已经删除！"
    int sign = 0;          // transfer: -1 from, +1 to; 0 where the kind's sign applies
};

// One line grid with its table, buttons, editor and texts (the assembly has two).
struct LineSetSpec {
    QString table;          // cgb_mx
    QString linkColumn;     // cgbid
    QStringList storedColumns;  // line columns beside the link: spid, sl, dj, je, bz
    QStringList keys;       // line grid keys
    int gridColumns = 10;
    QString gridObject;     // VSFlexGrid1
    QString frameObject;    // Frame2
    QString caption;        // lines caption: "采购进货明细"
    QString addButton, modifyButton, removeButton;
    QString addCaption = QStringLiteral("新增货品(&A)");
    QString modifyCaption = QStringLiteral("修改货品(&E)");  // the same in every kind
    QString removeCaption = QStringLiteral("删除货品(&D)");
    QString editorForm;     // frmckgl_rkgl_cgrkd_edit
    QString editorAddCaption, editorModifyCaption;
    QString totalObject;    // txthjje; empty: no total box
    QString totalLabel;     // "合计金额："
    QString headerTotalColumn;  // hjje; empty: no stored total
    QString noLinesMessage;
    int sign = 0;           // stock sign of its lines
    bool renumberAfterSort = true;
    bool checkGoods = true; // the save's goods check covers these lines
    bool hasPrice() const { return storedColumns.contains(QStringLiteral("dj")); }
};

// The line editor's client size and places, and the priced editor's box widths, twips. The middle
// column's boxes end where the right column's do; the buttons stand under the frame's right end.
struct EditorGeometry {
    int width = 7140, height = 2490;
    int name = 3405, unit = 960, quantity = 1500, price = 1065, spec = 960, amount = 1500, remark = 3300;
    int button = 1215;
    // Frame1 at 120, 60 of the client area (0 wide: the client width less 240); the tops of its
    // three rows and the left of its right column (unit and specification), in the frame.
    int frameWidth = 0, frameHeight = 1620;
    std::array<int, 3> rows{300, 720, 1140};
    int rightColumn = 5820;
    // 确定 and 退出 under the frame, in the client area; a left of 0: 退出 under the frame's right
    // end, 确定 165 before it.
    int okLeft = 0, exitLeft = 0, buttonTop = 1830;
    // The goods pop-up's top left corner in the client area.
    int popupLeft = 1200, popupTop = 720;

    int frame() const { return frameWidth > 0 ? frameWidth : width - 240; }
    int exit() const { return exitLeft > 0 ? exitLeft : 120 + frame() - button; }
    int ok() const { return okLeft > 0 ? okLeft : exit() - button - 165; }
};

// A header field's place in the header frame, twips: its label's left, the control's left and
// width, and the left of the "*" beside it.
struct HeaderPlace {
    int label = 0, control = 0, width = 0, mark = 0;
};

// The document window's designed places, twips of the client area (or of the frame that holds
// them); the resize rules then size the lines frames and move the bottom row of buttons.
struct DocGeometry {
    // The title, its text centred in the label; a width of 0 reaches across the window.
    int titleLeft = 0, titleTop = 150, titleWidth = 0, titleHeight = 600;
    // The header frame Frame1, the tops of its three rows, its three places to a row (the last
    // mark is the header's right end) and the remark on its own row.
    int headerLeft = 60, headerTop = 840, headerWidth = 12555, headerHeight = 1560;
    std::array<int, 3> rows{240, 660, 1080};
    std::array<HeaderPlace, 3> places{{{120, 1080, 3315, 4440}, {4800, 5820, 1980, 7830}, {8400, 9360, 3000, 12390}}};
    HeaderPlace remark{120, 1080, 11280, 0};
    // The lines frames stand this far under the header; together they are the window's outer
    // height less linesHeightLess high.
    int linesLeft = 60, linesGap = 60, linesHeightLess = 3800;
    int totalWidth = 2700;  // the total box in the strip under the grid
    // The bottom row: the line, layout and print buttons, then save and exit; the lefts of the
    // buttons before save, in their order (empty: from linesLeft, 30 apart).
    int lineButtonWidth = 1335, buttonWidth = 1215;
    QVector<int> buttonLefts;
};

struct DjKind {
    // identity
    KindCode code;
    int type = 0;                  // document type within the kind: bsby 0 damage, 1 overflow
    QString codeText;              // "cgrk"
    QString typeText;              // "报损" / "报溢"; empty for single-type kinds
    Direction direction = Direction::StockIn;
    MenuGroup menuGroup = MenuGroup::StockIn;
    QString menuCaption;           // "采购进货入库"
    QString menuControl;           // ckgl_rkgl_cgrk
    QString tile;                  // UCcgrk: the navigation screen's button
    QString tileCaption;           // "采购进货"
    QString tileGlyph;             // the character on the button's picture

    // list window
    QString listForm;              // frmckgl_rkgl_cgrkgl
    QString listCaption;           // "采购进货管理"
    QString pathLabel;             // "路径：仓库管理\采购进货管理"
    QString listButtonWord;        // 采购单
    int listColumns = 13;
    int listColumnsAfterRelayout = 13;
    QVector<ListKey> listKeys;
    QString listQueryHead;         // SELECT ... FROM ... with the inner joins
    bool listFiltersDjlx = true;   // where the header table holds several kinds
    QString periodFill;            // cgrkgl_wgfz
    bool listRefreshBeforeFind = false;  // tab order: cmdsx before cmdcz (ckdb)
    QString queryFill;             // cgbsql_wgfz
    bool refillListOnDocClose = false;

    // document window
    QString docForm;               // frmckgl_rkgl_cgrkd
    QString docCaption;            // "采购进货单"
    QString docTitle;              // "采购进货单" (隶书 label)
    QString titleObject = QStringLiteral("Label7");
    QString idMember;              // cgbid
    QString typeComboObject;       // cbodjlx (bsby); empty: none
    QString typeLabel;             // "单据类型："
    QString dateLabel;             // "采购日期："
    QString numberLabel = QStringLiteral("单 据 号：");
    QString handlerLabel = QStringLiteral("经 办 人：");
    QString makerLabel = QStringLiteral("制 单 人：");
    QString remarkLabel = QStringLiteral("备 注：");
    int makerMaxLength = 25;
    int remarkMaxLength = 149;     // 0: no limit
    bool hasLayoutButton = true;
    // The header controls by objectName in their places, three to a row (an empty name leaves its
    // place free); the remark, unless named there (it then reaches the header's right end), on a
    // row of its own below them. Empty: counterpart, date, number, then warehouse, handler, maker.
    QStringList headerFields;
    // Header controls that stand in the first lines frame, under its grid (a transfer's handler
    // and maker); they follow the header fields in the tab order.
    QStringList linesFrameFields;
    // The controls marked "*"; empty: the counterpart, the warehouses and the handler.
    QStringList starredFields;
    int clientWidth = 12675, clientHeight = 7410;      // twips
    int popupLeft = 1140, popupTop = 1440;             // counterpart pop-up, twips
    DocGeometry docGeometry;
    bool pickerButtonLast = false; // the counterpart's ">" follows the window's buttons in the tab order
    // The tab order's tail after the window's buttons, by objectName (pop-ups, grids, a button);
    // empty: the counterpart's ">" where it comes last, then the line grids.
    QStringList tabTail;
    bool printFollowsRightEdge = false;  // resize: cmddy stands left of cmdbc, as the save does
    bool enterInLists = true;      // Enter in the header's combo boxes and date picker moves on
    QString blankLabel;            // objectName of a label without caption the window carries

    // storage and numbering
    QString headerTable;           // cgb
    QString handlerColumn = QStringLiteral("jbrid");  // the handler's ygxxb id
    std::optional<int> djlx;       // written by the save; none where the table holds one kind
    QString numberPrefix;          // "CGJH-"
    bool sjrqWithTime = true;      // sjrq holds the clock's date and time, else the date
    bool keptAtYearClose = false;  // stock counts stay when a year is closed

    std::optional<CounterpartSpec> counterpart;
    QVector<WarehouseSpec> warehouses;
    QVector<LineSetSpec> lineSets;

    // stock and price
    StockShape shape = StockShape::Standard;
    int stockSign = 0;             // +1 in, -1 out, 0 by line set or none
    PriceRule priceRule = PriceRule::None;
    bool deletePriceReset = false; // a delete that brings dqsl to 0 sets pjjj to 0
    DefaultPrice defaultPrice = DefaultPrice::None;

    // line editor
    EditorStyle editorStyle = EditorStyle::Priced;
    EditorGeometry editorGeometry;
    bool editorCentredOnOwner = false; // else centred on the screen
    bool editorPickerBeforeExit = false;  // tab order: OK, ">", exit
    bool refusesDuplicateGoods = false;
    QString duplicateGoodsMessage; // "该货品已经添加过，请直接修改其数量"
    bool goodsPopup = true;
    QString goodsNotFoundMessage;  // without a pop-up: "不存在该货品编号，请重新输入！"
    bool requiresChosenGoods = false;  // OK refuses a line whose name is not the chosen goods'
    QString lineButtonsMessage;    // line buttons refused until a warehouse is chosen

    // texts
    QString deleteConfirmation;    // "确认删除该采购记录吗？"
    QString searchCaption;         // "采购入库查询"
    QStringList searchLeftOutKeys;     // never offered as conditions
    QStringList searchAllLeftOutKeys;  // skipped by "全部"
    QString reportKindText;        // "采购进货"; empty: none
    bool drillDown = false;        // reports open its documents read-only
    QString dupNumberAdd = QStringLiteral("已存在该单据号,请更换!");
    QString dupNumberEdit = QStringLiteral("已存在该单据号,请更换！");
    PrintStyle printStyle = PrintStyle::CounterpartDetails;

    // window behaviour
    bool minimiseBox = false;      // the document window has a minimise box beside maximise and close
    // After 新增货品 the last line becomes the current line; false: the grid is scrolled to its
    // last line and the current line stays where it was.
    bool addedLineBecomesCurrent = true;
    // After the counterpart's or the goods' picker has closed, with or without a choice, the next
    // change of the box's text runs no search (the picker's own write of a name, or else the
    // user's next keystroke); the one after it does. False: only the write of a chosen name.
    bool counterpartPickerSkipsNextChange = false;
    bool goodsPickerSkipsNextChange = false;

    // derived
    const LineSetSpec& lines() const { return lineSets.front(); }
    const WarehouseSpec& warehouse() const { return warehouses.front(); }
    QString addButtonCaption() const { return QStringLiteral("新增") + listButtonWord + QStringLiteral("(&A)"); }
    QString modifyButtonCaption() const { return QStringLiteral("修改") + listButtonWord + QStringLiteral("(&E)"); }
    QString deleteButtonCaption() const { return QStringLiteral("删除") + listButtonWord + QStringLiteral("(&D)"); }
    bool hasCounterpart() const { return counterpart.has_value(); }
    // The stock sign of a line set: its own, else the kind's.
    int signOf(const LineSetSpec& set) const { return set.sign ? set.sign : stockSign; }
};

// The kind's row; for bsby `type` picks damage (0) or overflow (1), other kinds ignore it.
const DjKind& djKind(KindCode code, int type = 0);
// By kind code text ("cgrk"); nullptr when unknown.
const DjKind* djKindByCode(const QString& codeText, int type = 0);
// Every row, in the order of the main window's menus.
std::span<const DjKind> allKinds();
// The rows with one menu item each (bsby once), in menu order.
QVector<const DjKind*> menuKinds();

// Distinct header tables and line tables of all kinds, in table order.
QStringList headerTables();
QStringList lineTables();
// The rows that share a header table, in table order.
QVector<const DjKind*> kindsOfTable(const QString& headerTable);
// The header tables as the subsystems beside the documents see them (their words, check orders
// and the columns that name master records) are core/DocTables.h, kept alike with these rows.

// Texts every kind shares.
inline const QString kNumberEmpty = QStringLiteral("单据号不能为空!");
inline const QString kHandlerEmpty = QStringLiteral("经办人不能为空！");
inline const QString kHandlerGone = QStringLiteral("该经办人已经删除！");
inline const QString kNoGoods = QStringLiteral("无商品信息！");
inline const QString kGoodsWrong = QStringLiteral("商品信息有误，请检查！");
inline const QString kPostingFailed = QStringLiteral("操作有误！");
inline const QString kSaved = QStringLiteral("保存成功!");
inline const QString kDeleted = QStringLiteral("删除成功!");
inline const QString kDocumentGone = QStringLiteral("该单据已被网络其他用户删除！");

}  // namespace documents
