#pragma once
#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace print {

// Paper size, orientation and the four margins of a report (the viewer's own page setup).
// The installation's custom paper size is offered beside the standard sizes.
class PaperDialog : public QDialog {
    Q_OBJECT
public:
    explicit PaperDialog(const QPageLayout& layout, QWidget* parent = nullptr);
    QPageLayout pageLayout() const;

    QComboBox* paperBox() const { return m_paper; }
    // Selects a paper by its QPageSize id (QPageSize::Custom for the custom size); false when
    // it is not offered.
    bool selectPaper(int code);
    void setOrientation(QPageLayout::Orientation o);
    // Margins in millimetres.
    void setMarginsMm(double left, double top, double right, double bottom);

private:
    QComboBox* m_paper = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QDoubleSpinBox* m_left = nullptr;
    QDoubleSpinBox* m_top = nullptr;
    QDoubleSpinBox* m_right = nullptr;
    QDoubleSpinBox* m_bottom = nullptr;
};

}  // namespace print
