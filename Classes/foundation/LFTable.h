#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// A clipped, draggable list of equal rows that hang down from its position, its top left corner. A tap can
/// report a row, and double its height.
///
/// Its user switches touch on, and gives every row a background tagged `kTagBackground`, whose vertical scale
/// is the row's height factor.
class LFTable : public Layer {
public:
    using RowCallback = std::function<void(int row)>;

    static constexpr int kNoRow = -1;
    static constexpr int kTagBackground = 1234;
    /// A node in every row that is visible while the row is expanded.
    static constexpr int kTagMarker = 2222;

    /// Rows as large as the sprite, edge to edge.
    static Ref<LFTable> table(int rowCount, const Sprite& measure, bool expandable, Rect r);
    /// Rows with a small gap between them, whose taps are reported.
    static Ref<LFTable> table_t(int rowCount, bool expandable, Rect r, Size rowSize, RowCallback onTap);

    bool init(int rowCount, bool canExpand, Rect r, Size oneRow);
    bool init_t(int rowCount, bool canExpand, Rect r, Size oneRow, RowCallback callback);

    Node& row(int index) const { return *rows.at(static_cast<std::size_t>(index)); }
    Node* getItemBgAtIndex(int index) const { return row(index).childByTag(kTagBackground); }

    /// The row under a touch, or `kNoRow`.
    int myPointToTablePoint(Vec2 p) const;

    /// How far the list has been scrolled down.
    float scrolled() const { return content->y(); }

protected:
    std::optional<Rect> clipRect() const override { return Rect{0, -height(), width(), height()}; }

    void touchesBegan(Touches touches) override;
    void touchesMoved(Touches touches) override;
    void touchesEnded(Touches touches) override;

private:
    void toggle(int index);
    void setExpanded(int index, bool isOn);
    void tablePosControl();
    void flushItemPosY();
    void stopFlush();

    Node* content = nullptr;
    std::vector<Node*> rows;
    Size rowSize;
    float rowGap = 0;
    bool expandable = false;
    RowCallback onTap;

    Rect touchRect;
    bool touching = false;
    Vec2 touchStart;
    Vec2 lastTouch;
    float velocity = 0;
    int touchedRow = kNoRow; ///< while the touch may still be a tap
    int expandedRow = kNoRow;
};

/// A layer that clips its children to a rectangle about its position.
class LFLayerWindow : public Layer {
public:
    static Ref<LFLayerWindow> window(Size size) { return makeInitialised<LFLayerWindow>(size); }

    bool init(Size size) {
        setSize(size);
        return true;
    }

protected:
    std::optional<Rect> clipRect() const override {
        return Rect{-width() / 2, -height() / 2, width(), height()};
    }
};

} // namespace cirrus
