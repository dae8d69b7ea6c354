#pragma once

#include "app/core/toolbarlayout.h"

#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QAbstractButton;
class QMenu;
class QToolButton;

// The command toolbar across the top of the main window: a row of picture buttons in a left, a centre and a
// right group, filled by the host at run time and addressed by key. Positions are computed in twips by
// ToolbarLayout and converted at the screen's logical DPI.
class CommandToolbar : public QWidget {
    Q_OBJECT
public:
    explicit CommandToolbar(QWidget* parent = nullptr);
    ~CommandToolbar() override;

    // Allows layout (off until the first call) and lays out now.
    void ForceResize();
    // ButtonPicture names a picture of the program (Picture()); Alignment 0 left,
    // 1 right, 2 centre; CommandNotCheck true for a push button, false for a toggle.
    void AddButton(const QString& key, const QString& ButtonPicture, int32_t Alignment,
                   const QString& TooltipText, bool CommandNotCheck);
    void ClearAll();

    // By key; an unknown key reads false (empty text) and ignores writes.
    bool ButtonEnable(const QString& key) const;
    void setButtonEnable(const QString& key, bool value);
    bool ButtonVisible(const QString& key) const;
    void setButtonVisible(const QString& key, bool value);
    // Push button: writing true presses it and raises ButtonClick. Toggle: checked state.
    bool ButtonValue(const QString& key) const;
    void setButtonValue(const QString& key, bool value);
    // Reads back empty text always; the tool tip itself is on button(key).
    QString ButtonTooltipText(const QString& key) const;
    void setButtonTooltipText(const QString& key, const QString& text);
    // What a screen reader calls the button; AddButton starts it at the tool tip's text.
    void setButtonAccessibleName(const QString& key, const QString& name);

    // Gives the key's button a menu, marked by a small arrow in its lower right corner: a
    // click on the arrow, or holding the button, opens it; a click elsewhere is the command.
    void setButtonMenu(const QString& key, QMenu* menu);
    // Where the button's arrow takes a click, in the button's own coordinates.
    static QRect menuArrowRect(const QAbstractButton* button);

    // The picture kept under a name, e.g. "NEW"; a null pixmap for an unknown name.
    static QPixmap Picture(const QString& name);
    // The picture at 1x, 1.5x and 2x, its outline in the palette's button text colour
    // where the buttons are dark; a null icon for an unknown name.
    static QIcon PictureIcon(const QString& name, const QPalette& palette);

    // For the host and tests: the button of a key, or null.
    QAbstractButton* button(const QString& key) const;
    int buttonCount() const { return static_cast<int>(m_records.size()); }
    // Elements of Command1 / Check1, templates included.
    int commandElements() const { return static_cast<int>(Command1.size()); }
    int checkElements() const { return static_cast<int>(Check1.size()); }
    // Index of the key's button within Command1 or Check1; -1 for an unknown key.
    int controlIndex(const QString& key) const;
    // The left edge the last layout gave the key's button, in twips; empty if not placed.
    std::optional<int> buttonLeftTwips(const QString& key) const;
    int barWidthTwips() const;
    bool layoutAllowed() const { return m_layoutAllowed; }

    // As narrow as the bar can be with its three groups side by side, none over another.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

signals:
    void ButtonClick(const QString& key);
    // A right-click (or the menu key) on the key's button, at a global position.
    void ButtonContextMenu(const QString& key, const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Record {
        QString key;
        int32_t Alignment = 0;
        bool CommandNotCheck = true;
        int16_t controlIndex = 0;
        std::optional<int> leftTwips; // from the last layout
        QString picture;
    };

    void Layout();
    QToolButton* makeElement(bool toggle);
    QToolButton* widgetOf(const Record& r) const;
    const Record* find(const QString& key) const;
    void clicked(QToolButton* b);
    const Record* recordOf(QToolButton* b) const;
    void orderTabs();
    void showPictures();
    int px(int twips) const;

    std::vector<Record> m_records;
    std::vector<QToolButton*> Command1;
    std::vector<QToolButton*> Check1;
    bool m_haveButtons = false;
    bool m_commandTemplateUsed = false;
    bool m_checkTemplateUsed = false;
    bool m_layoutAllowed = false;
    ToolbarLayout::Result m_frame;
};
