#include "ui/DatePicker.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd");
constexpr int kYearDigits = 4;

bool isSeparator(QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.'); }

QDateTimeEdit::Section sectionOf(DateTyping::Part part) {
    switch (part) {
    case DateTyping::Year: return QDateTimeEdit::YearSection;
    case DateTyping::Month: return QDateTimeEdit::MonthSection;
    default: return QDateTimeEdit::DaySection;
    }
}

DateTyping::Part partOf(QDateTimeEdit::Section section) {
    switch (section) {
    case QDateTimeEdit::MonthSection: return DateTyping::Month;
    case QDateTimeEdit::DaySection: return DateTyping::Day;
    default: return DateTyping::Year;
    }
}

}  // namespace

DateTyping::DateTyping(const QDate& from, const QDate& min, const QDate& max, Part start)
    : m_min(min), m_max(max), m_value{from.year(), from.month(), from.day()}, m_part(start) {}

bool DateTyping::type(QChar c) {
    if (m_part == Done) return false;
    if (isSeparator(c)) {
        if (m_digits.isEmpty()) return false;
        next();
        return true;
    }
    if (!c.isDigit()) return false;
    const QString digits = m_digits + QChar(u'0' + c.digitValue());
    if (m_part == Year && !yearCanStartWith(digits)) return false;
    m_digits = digits;
    const int value = digits.toInt();
    const int first = digits.at(0).digitValue();
    bool whole = false;
    switch (m_part) {
    case Year:
        whole = digits.size() == kYearDigits;
        if (whole) m_value[Year] = value;
        break;
    case Month:
        m_value[Month] = value;
        whole = digits.size() == 2 || first > 1;
        break;
    default:
        m_value[Day] = value;
        whole = digits.size() == 2 || first > 3;
        break;
    }
    if (whole) next();
    return true;
}

bool DateTyping::yearCanStartWith(const QString& digits) const {
    int scale = 1;
    for (qsizetype i = digits.size(); i < kYearDigits; ++i) scale *= 10;
    const int lowest = digits.toInt() * scale;
    return lowest <= m_max.year() && lowest + scale - 1 >= m_min.year();
}

void DateTyping::next() {
    m_part = Part(m_part + 1);
    m_digits.clear();
}

QDate DateTyping::date() const {
    if (yearPending()) return {};
    const int y = std::clamp(m_value[Year], m_min.year(), m_max.year());
    const int m = std::clamp(m_value[Month], 1, 12);
    const int d = std::clamp(m_value[Day], 1, QDate(y, m, 1).daysInMonth());
    return std::clamp(QDate(y, m, d), m_min, m_max);
}

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(kFormat);
}

// The date edit would step through its sections; the picker hands the focus on instead.
bool DatePicker::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void DatePicker::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    startAt(DateTyping::Year);
    if (event->reason() == Qt::MouseFocusReason) {
        // The click that gave the focus places the caret after this: start at the year again.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) startAt(DateTyping::Year);
        });
    }
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    // Printable keys are the picker's own: digits and separators fill it, anything else is
    // dropped, so that no typed key moves the focus (the date edit would leave on a separator).
    const QString text = event->text();
    const bool typed = text.size() == 1 && text.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typed) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    typeChar(text.at(0));
}

void DatePicker::startAt(DateTyping::Part part) {
    showDateText();
    m_typing = DateTyping(date(), minimumDate(), maximumDate(), part);
    setSelectedSection(sectionOf(part));
    m_shown = shown();
}

void DatePicker::showDateText() {
    // A part-typed year gives way to the date.
    const QString text = date().toString(kFormat);
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

DatePicker::Shown DatePicker::shown() const {
    const QLineEdit* e = lineEdit();
    return {e->text(), e->cursorPosition(), e->selectionStart(), e->selectionLength()};
}

void DatePicker::typeChar(QChar c) {
    if (isReadOnly()) return;
    if (shown() != m_shown) startAt(partOf(currentSection()));
    if (m_typing.type(c)) showTyping();
}

void DatePicker::showTyping() {
    if (m_typing.yearPending()) {
        // No date yet: the digits stand in the year's place, the rest as it was. They go in as
        // typed input; the edit would refuse a part-typed year set as its text.
        const qsizetype yearEnd = lineEdit()->text().indexOf(QLatin1Char('-'));
        lineEdit()->setSelection(0, int(std::max<qsizetype>(yearEnd, 0)));
        lineEdit()->insert(m_typing.digits());
    } else {
        const QDate d = m_typing.date();
        if (d != date()) setDate(d);
        showDateText();
        setSelectedSection(sectionOf(m_typing.part()));
    }
    m_shown = shown();
}

}  // namespace ui
