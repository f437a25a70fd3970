#pragma once
#include <QDialog>
#include <QPrinter>
#include <QVector>

class QAction;
class QComboBox;
class QPrintPreviewWidget;
class QSpinBox;
class QToolBar;

namespace print {

class ViewableReport;

// The preview window of a report: its toolbar by position and the pages. A click on a tool
// goes to the report's tool-click handler first; what the report leaves is done here.
class ReportViewer : public QDialog {
    Q_OBJECT
public:
    explicit ReportViewer(ViewableReport& report, QWidget* parent = nullptr);
    ~ReportViewer() override;

    ViewableReport& report() { return m_report; }
    QToolBar* toolBar() const { return m_toolbar; }
    QPrintPreviewWidget* previewWidget() const { return m_preview; }
    // The printer the preview lays its pages out for (the screen's resolution).
    QPrinter& previewPrinter() { return m_printer; }
    // The action of the tool at a position (separators included).
    QAction* toolAction(int pos) const { return m_actions.value(pos); }
    int toolCount() const { return int(m_actions.size()); }
    // Clicks the tool at a position, as the user would.
    void clickTool(int pos);

    int currentPage() const;  // from 1
    int pageCount() const;
    void goToPage(int page);  // from 1; remembered for back and forward
    bool singlePageView() const;

    // Shows the report again from its first page (after it was rebuilt or its paper changed).
    void refresh();

private:
    void buildToolbar();
    void onTool(int pos);
    void printReport();
    void copyPage();
    void showPage(int page);
    bool eventFilter(QObject* o, QEvent* e) override;

    ViewableReport& m_report;
    QPrinter m_printer;
    QToolBar* m_toolbar = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QComboBox* m_zoom = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QVector<QAction*> m_actions;
    QVector<int> m_history;
    int m_historyPos = -1;
};

}  // namespace print
