// 帮助: the help in the desktop's browser, or in the program's own window when the desktop
// cannot open it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest/QTest>

#include "app/Navigation.h"
#include "app/Shell.h"
#include "core/Session.h"
#include "support/TestEnv.h"

namespace {

class HelpTest : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        QFile help(programDir() + "/HELP.html");
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write("<html><body><h1>仓库管理帮助</h1></body></html>");
    }
    void TearDown() override {
        app::setDesktopOpener(m_opener);
        DataFolderTest::TearDown();
    }
    // An opener that notes the file it was given and ends with `code`.
    QString opener(int code) {
        const QString script = programDir() + QString("/opener%1.sh").arg(code);
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("#!/bin/sh\necho \"$1\" > \"%1/opened\"\nexit %2\n").arg(programDir()).arg(code).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }
    QString m_opener = app::setDesktopOpener("xdg-open");
};

TEST_F(HelpTest, TheProgramShowsTheHelpItselfWhenTheDesktopCannot) {
    const struct {
        const char* what;
        int code;  // -1: no opener installed
        bool ownWindow;
    } cases[] = {{"a browser took it", 0, false}, {"no browser", 3, true}, {"no opener", -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(programDir() + "/opened");
        QWidget owner;
        app::setDesktopOpener(c.code < 0 ? programDir() + "/no-such-opener" : opener(c.code));
        app::openHelp(&owner);
        auto shown = [&] { return owner.findChild<QDialog*>("frmhelp"); };
        if (c.ownWindow) {
            QTRY_VERIFY_WITH_TIMEOUT(shown() != nullptr, 10000);
            auto* text = shown()->findChild<QTextBrowser*>("txthelp");
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->toPlainText().contains("仓库管理帮助"));
            EXPECT_TRUE(shown()->isVisible());
            // A second request brings the same window forward.
            app::setDesktopOpener(programDir() + "/no-such-opener");
            app::openHelp(&owner);
            QTest::qWait(200);
            EXPECT_EQ(owner.findChildren<QDialog*>("frmhelp").size(), 1);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programDir() + "/opened"), 10000);
            QTest::qWait(300);  // the opener's end is heard
            EXPECT_EQ(shown(), nullptr);
        }
        if (c.code >= 0) {
            QFile opened(programDir() + "/opened");
            ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(opened.readAll()).trimmed(), programDir() + "/HELP.html");
        }
    }
}

// The contents line of the program's own HELP.html, as the help window shows it: each link
// stands apart from the next by a visible separator, so that a reader sees where each ends.
TEST(HelpContents, TheLinksOfTheContentsLineAreSeparated) {
    QWidget owner;
    QWidget* w = app::showHelpWindow(&owner, QStringLiteral(QT_TESTCASE_SOURCEDIR "/../HELP.html"));
    auto* text = w->findChild<QTextBrowser*>("txthelp");
    ASSERT_NE(text, nullptr);
    QStringList links;    // the text of each link of the contents line
    QStringList between;  // what is shown between a link and the next
    for (QTextBlock b = text->document()->begin(); b.isValid() && links.isEmpty(); b = b.next()) {
        QString gap;
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextFragment frag = f.fragment();
            if (!frag.charFormat().isAnchor() || !frag.charFormat().anchorHref().startsWith('#')) {
                gap += frag.text();
                continue;
            }
            if (!links.isEmpty()) between << gap;
            links << frag.text();
            gap.clear();
        }
    }
    EXPECT_EQ(links, QStringList({"登录", "主窗口", "导航界面", "年度与系统启用", "基本信息", "仓库单据",
                                  "报表/查询", "系统管理", "键盘操作"}));
    for (const QString& g : between) EXPECT_EQ(g.trimmed(), QString("·")) << "between the links: [" << g.toStdString() << "]";
}

// What HELP.html says of the navigation screen before the system start is what the screen
// offers: the stock groups it names as not choosable are greyed, those it names as choosable
// are not, and the report links it names are the ones usable on them.
class HelpBeforeTheStart : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAsSystem(QDate(2024, 3, 5));
    }
};

TEST_F(HelpBeforeTheStart, TheNavigationSentenceNamesWhatTheScreenOffers) {
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../HELP.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    QString sentence;
    for (const QString& s : doc.toPlainText().split(QChar(u'。')))
        if (s.trimmed().startsWith("系统启用之前") && s.contains("可以选择")) sentence = s.trimmed();
    ASSERT_FALSE(sentence.isEmpty());
    const QStringList clauses = sentence.split(QChar(u'；'));
    ASSERT_EQ(clauses.size(), 2) << sentence.toStdString();
    const QString& notChoosable = clauses[0];
    const QString& choosable = clauses[1];

    session::QybzFlag = 0;
    app::NavigationScreen nav(nullptr);
    const struct {
        const char* label;
        const char* panel;
    } groups[] = {{"lblrkgl", "PicRkgl"}, {"lblckgl", "PicCkgl"}, {"lblkcgl", "PicKcgl"}};
    QStringList usableLinks, greyedLinks;
    for (const auto& g : groups) {
        auto* label = nav.findChild<QWidget*>(g.label);
        ASSERT_NE(label, nullptr) << g.label;
        const QString name = "“" + static_cast<QLabel*>(label)->text().remove(' ') + "”";
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE((label->isEnabled() ? choosable : notChoosable).contains(name));
        EXPECT_FALSE((label->isEnabled() ? notChoosable : choosable).contains(name));
        if (!label->isEnabled()) continue;
        for (app::NavLabel* link : nav.findChild<QWidget*>(g.panel)->findChildren<app::NavLabel*>()) {
            if (!link->text().startsWith("☆")) continue;  // the report links
            const QString text = "“" + link->text().remove("☆").trimmed() + "”";
            (link->isEnabled() ? usableLinks : greyedLinks) << text;
        }
    }
    ASSERT_FALSE(usableLinks.isEmpty());
    for (const QString& l : usableLinks) EXPECT_TRUE(choosable.contains(l)) << l.toStdString();
    for (const QString& l : greyedLinks) EXPECT_FALSE(sentence.contains(l)) << l.toStdString();
}

}  // namespace
