#pragma once
#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;
class QLabel;

namespace app {

class NavigationScreen;

// The main window MDIfrmmain: menus from the menu table, status bar, MDI area with the
// navigation screen and the list and report windows.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return m_mdi; }

    // The exit confirmation: a closeReason other than 0 (the program closes itself) asks
    // nothing; otherwise "确定退出本系统吗？", and No sets cancel.
    void MDIForm_QueryUnload(bool& cancel, int closeReason);
    // The exit of the menu and the navigation screen: asks, and closes on Yes.
    void exitSystem();
    // Closes without the question (ends the program).
    void closeFromProgram();

    // 导航界面: closes the open navigation screen, or opens and places it.
    void toggleNavigation();
    NavigationScreen* navigation() const;
    void PlaceNavScreen();

    // A menu entry chosen: its administrator check, then its command.
    void triggerEntry(const QString& name);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void openNavigation(const QPointF& placeTwips);
    void setStatusTexts();
    // Restored (not maximised): the designed outer size, centred on the screen.
    void placeRestored();
    void updateTitle();
    bool maximisedChildInFront() const;
    // The children that remain stay above the navigation screen, the last one in front active.
    void childLeaving(QMdiSubWindow* leaving);
    QSize screenPixels() const;

    QMdiArea* m_mdi;
    QMdiSubWindow* m_navWindow = nullptr;  // cleared when it is destroyed
    QLabel* m_panels[3] = {};
    bool m_fromProgram = false;
    bool m_confirmed = false;
};

}  // namespace app
