#pragma once
#include <QDateEdit>

// The date picker of every window: a calendar drop-down showing year-month-day. It is one stop of
// the Tab order, as every other control: Tab and Enter leave it, Left and Right move between its
// year, month and day, Up and Down change the part under the caret.
namespace ui {

class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};

}  // namespace ui
