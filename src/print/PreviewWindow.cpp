/*
 * Shows a report in a preview with a toolbar that the report itself describes. The preview widget
 * asks for its pages through paintRequested, and the report paints them one by one. Toolbar clicks
 * go to onTool, which offers them to the report first and handles the standard roles otherwise.
 * Page moves by the user pass through goToPage, which records them for Back and Forward, while
 * showPage moves without recording. Printing and copying render the report afresh and do not reuse
 * the preview's pages.
 */
#include "print/PreviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "print/ReportDocument.h"
#include "ui/MessageService.h"

namespace print {

ReportViewer::ReportViewer(ViewableReport& report, QWidget* parent)
    : QDialog(parent), m_report(report), m_printer(QPrinter::ScreenResolution) {
    setObjectName(report.reportName());
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    // The preview records its pages at the screen's resolution: at actual size its glyphs are
    // drawn for the screen's pixels, not scaled down from a printer's. The reports lay their
    // pages out in twips, line breaks included, so the screen's glyph widths change no line.
    m_printer.setResolution(logicalDpiY());
    m_printer.setPageLayout(report.pageLayout());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolbar);
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    layout->addWidget(m_preview, 1);
    // The painter starts on a first page of its own, so newPage() is needed only between pages:
    // three pages take two calls.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        QPainter painter(printer);
        const int pages = m_report.pageCount();
        for (int i = 0; i < pages; ++i) {
            if (i > 0) printer->newPage();
            m_report.paintPage(painter, i);
        }
    });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] {
        // The report's toolbar may have no page box, so the pointer can be null.
        if (!m_pageBox) return;
        QSignalBlocker b(m_pageBox);
        // An empty preview still gets the range 1 to 1, as the box cannot count from 1 to 0.
        m_pageBox->setRange(1, std::max(1, m_preview->pageCount()));
        m_pageBox->setSuffix(QStringLiteral(" / %1").arg(m_preview->pageCount()));
        m_pageBox->setValue(m_preview->currentPage());
    });

    // The toolbar is built before updatePreview(), so the page box exists when the preview reports
    // its page count.
    buildToolbar();
    resize(1000, 720);
    m_preview->setZoomFactor(1.0);  // actual size: the pages' glyphs drawn for the screen
    m_preview->updatePreview();
    m_history = {1};
    m_historyPos = 0;
}

ReportViewer::~ReportViewer() = default;

// The position of a tool ties things together: it names the action, is its index in m_actions, and
// is what the click handler passes to onTool. An action is therefore appended for separators and
// boxes too.
void ReportViewer::buildToolbar() {
    const ReportToolbar& tb = m_report.toolbar();
    for (int pos = 0; pos < tb.count(); ++pos) {
        const ReportTool& t = tb.tool(pos);
        QAction* a = nullptr;
        switch (t.role) {
        case ToolRole::Separator:
            a = m_toolbar->addSeparator();
            break;
        case ToolRole::ZoomBox: {
            m_zoom = new QComboBox(m_toolbar);
            m_zoom->setObjectName(QStringLiteral("cboZoom"));
            // Item data 0 stands for the whole page; the other entries hold a percentage, so 75
            // becomes a zoom factor of 0.75.
            m_zoom->addItem(QStringLiteral("整页"), 0);
            for (int z : {50, 75, 100, 125, 150, 200}) m_zoom->addItem(QStringLiteral("%1%").arg(z), z);
            m_zoom->setCurrentIndex(m_zoom->findData(100));
            m_zoom->setToolTip(t.tooltip);
            connect(m_zoom, &QComboBox::activated, this, [this](int i) {
                const int z = m_zoom->itemData(i).toInt();
                if (z == 0) m_preview->fitInView();
                else m_preview->setZoomFactor(z / 100.0);
            });
            a = m_toolbar->addWidget(m_zoom);
            break;
        }
        case ToolRole::PageBox: {
            m_pageBox = new QSpinBox(m_toolbar);
            m_pageBox->setObjectName(QStringLiteral("txtPage"));
            m_pageBox->setToolTip(t.tooltip);
            m_pageBox->setRange(1, 1);
            connect(m_pageBox, &QSpinBox::editingFinished, this,
                    [this] { goToPage(m_pageBox->value()); });
            a = m_toolbar->addWidget(m_pageBox);
            break;
        }
        default:
            a = m_toolbar->addAction(t.caption);
            a->setIconText(t.caption);  // keeps a trailing "..."
            a->setToolTip(t.tooltip);
            connect(a, &QAction::triggered, this, [this, pos] { onTool(pos); });
            break;
        }
        a->setObjectName(QStringLiteral("tool%1").arg(pos));
        a->setEnabled(t.enabled);
        // Tooltip events go to the widget under the mouse, not to this window, so the filter has
        // to sit on the tool's own widget.
        if (QWidget* w = m_toolbar->widgetForAction(a)) w->installEventFilter(this);
        m_actions.append(a);
    }
    m_toolbar->setVisible(tb.visible);
}

// Returning true swallows the tooltip. The setting is read at the moment of the event, so a report
// can change it while the window is open.
bool ReportViewer::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::ToolTip && !m_report.toolbar().displayToolTips) return true;
    return QDialog::eventFilter(o, e);
}

// Does from code what a mouse click does: separators, disabled tools and positions without an
// action are ignored.
void ReportViewer::clickTool(int pos) {
    QAction* a = toolAction(pos);
    if (a && a->isEnabled() && !a->isSeparator()) onTool(pos);
}

void ReportViewer::onTool(int pos) {
    // A copy is taken because the report's toolClick may alter its toolbar while the tool is still
    // needed below.
    const ReportTool tool = m_report.toolbar().tool(pos);
    if (!tool.enabled) return;
    // A report that returns true has dealt with the click, and the built-in action is skipped.
    if (m_report.toolClick(*this, tool)) return;
    switch (tool.role) {
    case ToolRole::Print: printReport(); break;
    case ToolRole::Copy: copyPage(); break;
    case ToolRole::SinglePage:
        m_preview->setSinglePageViewMode();
        m_preview->fitInView();
        break;
    case ToolRole::MultiPage:
        m_preview->setAllPagesViewMode();
        break;
    case ToolRole::ZoomOut: m_preview->zoomOut(1.25); break;
    case ToolRole::ZoomIn: m_preview->zoomIn(1.25); break;
    case ToolRole::PreviousPage: goToPage(currentPage() - 1); break;
    case ToolRole::NextPage: goToPage(currentPage() + 1); break;
    case ToolRole::Back:
        // The position moves but the list stays, so Forward can return. After pages 1, 3 and 5 the
        // position is 2; Back makes it 1 and shows page 3.
        if (m_historyPos > 0) showPage(m_history[--m_historyPos]);
        break;
    case ToolRole::Forward:
        if (m_historyPos + 1 < m_history.size()) showPage(m_history[++m_historyPos]);
        break;
    default: break;
    }
}

int ReportViewer::currentPage() const { return m_preview->currentPage(); }
int ReportViewer::pageCount() const { return m_preview->pageCount(); }
bool ReportViewer::singlePageView() const {
    return m_preview->viewMode() == QPrintPreviewWidget::SinglePageView;
}

void ReportViewer::showPage(int page) {
    m_preview->setCurrentPage(page);
    if (m_pageBox) {
        QSignalBlocker b(m_pageBox);
        // The number is read back from the preview, so the box shows the page that is really
        // displayed.
        m_pageBox->setValue(m_preview->currentPage());
    }
}

// Pages out of range and the current page are ignored. The latter matters because the page box
// reports finished editing on losing focus as well as on Enter.
void ReportViewer::goToPage(int page) {
    if (page < 1 || page > pageCount() || page == currentPage()) return;
    showPage(page);
    // A new move drops the pages ahead of the position: with {1, 3, 5} at position 1, going to
    // page 4 gives {1, 3, 4} at position 2.
    m_history.resize(m_historyPos + 1);
    m_history.append(page);
    m_historyPos = int(m_history.size()) - 1;
}

// For use after the report or its layout has changed. The history starts over, since recorded page
// numbers may no longer exist.
void ReportViewer::refresh() {
    m_printer.setPageLayout(m_report.pageLayout());
    m_preview->updatePreview();
    showPage(1);
    m_history = {1};
    m_historyPos = 0;
}

void ReportViewer::printReport() {
    // A separate high-resolution printer is used, so choices made in the print dialog do not
    // disturb the preview's printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_report.pageLayout());
    QPrintDialog dlg(&printer, this);
    if (ui::execDialog(dlg) != QDialog::Accepted) return;
    renderReport(m_report, printer);
}

void ReportViewer::copyPage() {
    // The preview counts pages from 1 and the report from 0. An empty preview gives -1 here and
    // copies nothing.
    const int page = currentPage() - 1;
    if (page < 0 || page >= m_report.pageCount()) return;
    const QPageLayout l = m_report.pageLayout();
    const QRect full = l.fullRectPixels(96);
    const QRect paint = l.paintRectPixels(96);
    QImage img(full.size(), QImage::Format_RGB32);
    // The image is told its resolution in dots per metre, 96 / 0.0254 cut to 3779, so that font
    // sizes given in points match the 96 dpi page size.
    img.setDotsPerMeterX(int(96 / 0.0254));
    img.setDotsPerMeterY(int(96 / 0.0254));
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    // The report paints relative to the printable area, as it does on a printer, so the origin
    // moves in by the left and top margins.
    painter.translate(paint.topLeft());
    m_report.paintPage(painter, page);
    // Painting has to end before the image is handed to the clipboard.
    painter.end();
    QApplication::clipboard()->setImage(img);
}

}  // namespace print
