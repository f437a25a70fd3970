#pragma once
#include <QDialog>
#include <QString>

namespace app {

// The edition text of the first row of `edition` in Account.mdb; `fallback` when the table is
// empty, the value missing or the file unreadable.
QString readEdition(const QString& accountDbPath, const QString& fallback = QStringLiteral("v2.1.01"));

// The about box frmbz_about: product, edition, maker, web address.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace app
