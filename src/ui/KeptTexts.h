#pragma once
#include <QString>
#include <QtGlobal>

#include "ui/GridModel.h"
#include "ui/KeyedSlots.h"
#include "ui/NumberFormat.h"
#include "ui/TextPool.h"

namespace ui {

// The texts of a fill's repeated values kept once in a grid (GridModel::keepText) or a pool of
// texts (TextPool), found by a 64-bit key of the caller's choice: a number's bits, an id. A value
// whose place in the table another value took is kept again, which costs its characters once
// more and never shows a wrong text. The ids hold while the grid keeps its rows.
template <class Store>
class KeptTexts {
public:
    // Numbers are written with `decimals` places.
    explicit KeptTexts(Store& g, int decimals = 0) : m_g(g), m_decimals(decimals) {}

    // The id of the text of `key`, made by `make()` the first time.
    template <class Make>
    int id(quint64 key, Make&& make) {
        return m_ids.get(key, [&] { return m_g.keepText(make()); });
    }

    // The id of a number's text, as formatNumber writes it.
    int number(double v) {
        return m_ids.get(keyOf(v), [&] {
            char16_t text[kNumberChars];
            return m_g.keepText(QStringView(text, formatNumberTo(v, m_decimals, text)));
        });
    }

    // The id of an integer's text in decimals.
    int integer(qint64 v) {
        return id(quint64(v), [&] { return QString::number(v); });
    }

private:
    Store& m_g;
    int m_decimals;
    KeyedSlots<int> m_ids;
};

}  // namespace ui
