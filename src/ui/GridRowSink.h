#pragma once
#include <algorithm>

#include "ui/GridModel.h"

namespace ui {

// Grid rows appended in chunks while a fill does not know its row count; finish() cuts the
// model to the rows used. The model starts with its header row only.
class GridRowSink {
public:
    explicit GridRowSink(GridModel& g) : m_g(g) { m_g.setRows(1); }
    // The next row to write.
    int next() {
        ++m_used;
        if (m_used >= m_g.rows()) m_g.appendRows(std::max(1024, m_g.rows() / 2));
        return m_used;
    }
    int used() const { return m_used; }
    void finish() { m_g.setRows(m_used + 1); }

private:
    GridModel& m_g;
    int m_used = 0;
};

}  // namespace ui
