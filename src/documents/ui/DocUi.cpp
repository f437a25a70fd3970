/*
 * Builds the labels, marks and display-only boxes of the document windows, with places given in
 * twips, and copies printout texts into the print module's own type. A mark is an ordinary label
 * whose text colour is replaced afterwards.
 */
#include "documents/ui/DocUi.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/Twips.h"

namespace documents {

using ::ui::px;

QLabel* addLabel(QWidget* parent, const QString& text, int x, int y, const QString& name) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    // Comes before setGeometry, which takes the width from the text; only the height is fixed.
    l->adjustSize();
    l->setGeometry(px(x), px(y), l->width(), px(300));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLabel* addMark(QWidget* parent, int x, int y) {
    QLabel* l = addLabel(parent, QStringLiteral("*"), x, y);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Active, QPalette::Highlight));
    l->setPalette(p);
    return l;
}

void setDisplayOnly(QLineEdit* box) {
    box->setEnabled(false);
    QPalette p = box->palette();
    const QColor info = p.color(QPalette::Active, QPalette::ToolTipBase);
    p.setColor(QPalette::Active, QPalette::Base, info);
    p.setColor(QPalette::Inactive, QPalette::Base, info);
    p.setColor(QPalette::Disabled, QPalette::Base, info);
    // The box was disabled above, so this group is the one drawn; the active text colour keeps it
    // from being greyed.
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    box->setPalette(p);
    // Whatever the window writes into it (the same text again included) shows from its start:
    // no user's caret ever stands in it.
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
        // Moving the cursor emits the signal again with 0, which ends the recursion.
        if (now != 0) box->setCursorPosition(0);
    });
}

print::PrintTexts toPrintTexts(const PrintTexts& texts) {
    print::PrintTexts out;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) out.set(it.key(), it.value());
    return out;
}

}  // namespace documents
