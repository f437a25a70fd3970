#pragma once
#include <QStringView>
#include <QtGlobal>

#include <vector>

namespace ui {

// Texts held one after the other in one buffer and named by index, for tables of many cells
// that show far fewer texts (a name down its group, a label, an amount): a cell holds an index,
// and no text is a string of its own. Index 0 is the empty text. A view holds until the next
// text is kept.
class TextPool {
public:
    // Keeps the text and returns its index; the empty text is 0 and is not kept.
    int keepText(QStringView t) {
        if (t.isEmpty()) return 0;
        m_chars.insert(m_chars.end(), t.utf16(), t.utf16() + t.size());
        m_ends.push_back(m_chars.size());
        return int(m_ends.size()) - 1;
    }
    QStringView view(int i) const {
        if (i <= 0 || size_t(i) >= m_ends.size()) return {};
        return QStringView(m_chars.data() + m_ends[size_t(i) - 1], qsizetype(m_ends[size_t(i)] - m_ends[size_t(i) - 1]));
    }
    // The number of indices, the empty text's included.
    int size() const { return int(m_ends.size()); }

private:
    std::vector<char16_t> m_chars;
    std::vector<size_t> m_ends{0};  // where each text ends; the empty text's is 0
};

}  // namespace ui
