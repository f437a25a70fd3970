#pragma once
#include <QObject>
#include <QVector>

class QLineEdit;

namespace admin {

// Arrow keys that move the focus around a ring of text boxes: Down to the next box, Up to the
// previous one (the last box leads to the first). With `leftRight`, Left moves back when the
// caret stands at the start of the text with nothing selected, and Right moves on when the
// caret stands at the end of the box's trimmed text or the whole trimmed text is selected from
// the start. A disabled box is passed over.
class FieldRing : public QObject {
public:
    FieldRing(const QVector<QLineEdit*>& boxes, bool leftRight, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(int from, int step);
    QVector<QLineEdit*> m_boxes;
    bool m_leftRight;
};

// Masks a box's text with "*" for every character typed.
void makePasswordBox(QLineEdit* box);

}  // namespace admin
