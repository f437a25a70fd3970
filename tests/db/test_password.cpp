/*
 * Checks that a stored password hides its text, verifies only with its own name and password, and
 * is refused when malformed.
 */
#include <gtest/gtest.h>

#include "db/Password.h"
#include "support/QtPrint.h"

namespace {

TEST(PasswordTest, StoredFormChecksOnlyTheRightPassword) {
    // The padding is dropped when storing, so the trimmed pair matches; the name counts too,
    // including its case.
    const QString stored = db::PwdScramble("  zhang ", " 密码1 ");
    EXPECT_TRUE(stored.startsWith("pbkdf2$"));
    EXPECT_FALSE(stored.contains("密码1"));
    EXPECT_TRUE(db::PwdCheck(stored, "zhang", "密码1"));
    struct Case { const char* name; const char* pw; } wrong[] = {
        {"zhang", "密码2"}, {"zhang", ""}, {"Zhang", "密码1"}};
    for (const auto& w : wrong) EXPECT_FALSE(db::PwdCheck(stored, w.name, w.pw)) << w.pw;
}

TEST(PasswordTest, SaltMakesEachStoredValueDifferent) {
    EXPECT_NE(db::PwdScramble("system", ""), db::PwdScramble("system", ""));
}

TEST(PasswordTest, MalformedStoredValuesNeverMatch) {
    for (const char* s : {"", "system", "pbkdf2$x$y$z", "pbkdf2$0$AAAA$AAAA", "md5$1$a$b"})
        EXPECT_FALSE(db::PwdCheck(s, "system", "")) << s;
}

}  // namespace
