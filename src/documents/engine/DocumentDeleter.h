#pragma once
#include <QString>

#include "core/Outcome.h"

namespace db {
class Connection;
}

// The list's delete of a stored document: in one write transaction on its own connection the
// stored posting is reversed, the lines and then the header are deleted. A line stored without
// the amount its posting used is taken out at the amount places of the settings. The
// confirmation is the window's; the outcome is returned after the commit or the rollback.
namespace documents {

struct DjKind;

struct DeleteOptions {
    bool openYear = true;  // false in a closed-year session: nothing is deleted
};

class DocumentDeleter {
public:
    // `c` is the delete's own connection, with no transaction open.
    explicit DocumentDeleter(db::Connection& c) : m_c(c) {}
    // Done with "删除成功!", Gone with "该单据已被网络其他用户删除！", or the failure's text.
    core::Outcome remove(const DjKind& kind, qint64 id, const DeleteOptions& options = {}) const;

private:
    db::Connection& m_c;
};

}  // namespace documents
