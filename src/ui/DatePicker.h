#pragma once
#include <QDate>
#include <QDateEdit>
#include <QString>

// The date picker of every window: a calendar drop-down showing year-month-day. It is one stop of
// the Tab order, as every other control: Tab and Enter leave it, Left and Right move between its
// year, month and day, Up and Down change the part under the caret. A date is typed as it is
// shown: however the picker took the focus, typing starts at the year, and "2024-12-31",
// "2024-1-5" and "20241231" each give that date; nothing typed into it leaves the picker.
namespace ui {

// A date typed key by key into a picker's range: the year (four digits), then the month, then
// the day (two digits each, or one where no second digit could follow). A separator ('-', '/' or
// '.') ends the part begun; the parts not typed keep those of the date the typing started from.
class DateTyping {
public:
    enum Part { Year, Month, Day, Done };

    DateTyping() = default;
    DateTyping(const QDate& from, const QDate& min, const QDate& max, Part start = Year);

    // One typed character; false when it changed nothing: a separator with no digit of the part
    // typed yet, a year digit after which no year of the range could follow, anything after the
    // day, any other character.
    bool type(QChar c);

    Part part() const { return m_part; }
    // The digits typed into the current part so far.
    const QString& digits() const { return m_digits; }
    // Some digits of the year typed, not all four: there is no date yet.
    bool yearPending() const { return m_part == Year && !m_digits.isEmpty(); }
    // The date typed so far, within the range: a month past 12 is 12, a day past the month's end
    // its last day, a 0 the first. Invalid while the year is pending.
    QDate date() const;

private:
    bool yearCanStartWith(const QString& digits) const;
    void next();

    QDate m_min, m_max;
    int m_value[3] = {2000, 1, 1};  // year, month, day
    Part m_part = Year;
    QString m_digits;
};

class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startAt(DateTyping::Part part);
    void typeChar(QChar c);
    void showTyping();
    void showDateText();

    // What the edit shows: its text, caret and selection.
    struct Shown {
        QString text;
        int caret = 0, selectionStart = -1, selectionLength = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const;

    DateTyping m_typing;
    // What typing left the picker showing: typing goes on only while it still shows that. An
    // arrow key, a click, the calendar or the program start it anew at the part then current.
    Shown m_shown;
};

}  // namespace ui
