#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

// The About box: logo, "Serial Kiv Editor", the version line, a notice and OK.
class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);

    // "Version " followed by major.minor.revision.
    static QString VersionText();
    // The program's logo, drawn at size x size pixels; also the window icon.
    static QPixmap Logo(int size);

    QLabel* Logo1 = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Notice = nullptr;
    QPushButton* OK = nullptr;
};
