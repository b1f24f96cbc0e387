// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HistoryStrip: the history of the turns shown over the 3-D view as the product the turns make,
// drawn in the program's equation language. The entry that undo takes back (or T₀, where the frame
// stands on it) is marked, the entries that redo would apply again are grey; a click on an entry
// (or the arrow keys, Home and End while the strip has the focus, which its yellow edge shows) goes
// to the frame as it was after it. A long product scrolls and keeps the end in sight. Its menu
// (right click, the menu key) copies the history.
#include "app/HistoryText.h"
#include "app/TurnHistory.h"
#include "calc/formats.h"
#include "form/FormWidgets.h"

#include <QPicture>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class QMenu;
class QScrollBar;

class HistoryStrip : public TPanel {
    Q_OBJECT
public:
    explicit HistoryStrip(QWidget *parent = nullptr);

    // The history shown (owned by the session); refresh() after each change of it.
    void setHistory(const TurnHistory *history);
    void refresh();

    // The product's pieces as laid out now, for assistive technologies and tests: the factor, its
    // place in the strip (in the strip's coordinates, scrolled), and whether it is marked or ahead.
    struct Piece {
        HistoryText::Item item;
        QRect rect;
        bool marked = false;
    };
    const std::vector<Piece> &pieces() const { return pieces_; }
    // The area the product is drawn in.
    QRect productArea() const;
    // Where a click at the point (strip coordinates) goes: the position after the piece there.
    std::optional<std::size_t> positionAt(QPoint at) const;
    int scrollOffset() const;
    QMenu *menu() const { return menu_; }
    // What assistive technologies read: the product in words, and the marked entry.
    QString spokenText() const;

signals:
    // Go to the frame after the first `position` entries.
    void goTo(std::size_t position);
    void copyRequested(calc::Format format);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    bool event(QEvent *e) override;

private:
    // One factor drawn: its picture at the row's height and colour, and its width.
    struct Drawn {
        QColor color;
        int height = 0;
        int width = 0;
        QPicture picture;
    };
    const Drawn &drawn(std::uint64_t key, const std::function<QString()> &equation, const QColor &color, int height);
    // Lays the pieces out for the current history and size; scrolls so that the marked entry (or
    // the end) is in sight.
    void layOut(bool followEnd);
    // Moves the pieces to where the scroll bar shows them.
    void placePieces();
    void announce();

    const TurnHistory *history_ = nullptr;
    std::vector<Piece> pieces_;
    std::unordered_map<std::uint64_t, Drawn> cache_;
    Drawn equals_, dot_;
    int contentWidth_ = 0;
    int shift_ = 0; // the pieces' places: the product's start in the strip
    // What the pieces were laid out for: the history's shape and the product's area.
    struct Shape {
        std::uint64_t revision = 0;
        QSize area;
        friend bool operator==(const Shape &, const Shape &) = default;
    } shape_;
    std::size_t marked_ = ~std::size_t(0); // the marked piece, if any
    std::uint64_t markedKey_ = 0;
    QScrollBar *scroll_;
    QMenu *menu_;
    std::pair<std::size_t, std::size_t> announced_{~std::size_t(0), 0}; // position and size last read out
};
