#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/ScrollView.h"
#include "ui/framework/UIElement.h"

class Animator;

/// A row of a list, whose animator has the states and triggers "Normal", "Selected" and "Pressed".
class UIListElement : public FramedComponent, public PointerListener {
public:
    void OnPointerDown(const Pointer&) override;
    void OnPointerUp(const Pointer&) override;
    /// Redraws its content.
    virtual void Refresh() {}
    /// False while it is scrolled out of view in a list that culls.
    virtual void SetVisible(bool visible) { isVisible = visible; }
    virtual void SetSelected(bool selected);

    bool isVisible = false;
    bool isSelected = false;

protected:
    Ref<Animator> _animator;
    AUTHORED(FramedComponent, _animator)
};

/// The scrolling of a UIScrollList, which does not depend on the class of its rows.
class UIScrollListBase : public UIElement {
public:
    void OnVisibilityChanged(bool visible) override;
    virtual void RefreshElementVisibility() = 0;

    /// Sideways, until the row's pivot is `offset.x` to the left of the content's anchor.
    void ScrollToListElement(UIListElement* elem, bool instant, Vec2 offset = {});
    /// One past the last makes a copy of the first.
    Frame* GetSeparator(int index);

protected:
    void OnCreate() override;
    bool IsInView(UIListElement& row) const;
    /// Stops the inertia, and lets a vertical list glide until the row shows whole.
    void Reveal(UIListElement* row);

    Ref<ScrollView> _scrollRect;
    std::vector<Ref<Frame>> _separators;
    bool optimize = false;  ///< Culls the rows that are out of view.
    AUTHORED(UIElement, Required(_scrollRect), _separators, optimize)

private:
    Sequence BringIntoView(Ref<UIListElement> row);
    Sequence ScrollTo(Ref<UIListElement> row, bool instant, Vec2 offset);
    void OnScrollStep();
    void StopScrolling();

    SequenceHandle bringIntoView, scrollTo;
    TweenHandle scrollTween;
};

/// Rows in a scroll view, of which one may be selected. Rows are copied from the first as needed, and then reused.
template <class T>
class UIScrollList : public UIScrollListBase {
public:
    const std::vector<Ref<T>>& listElements() const { return _listElements; }

    /// Whether that changed the selection. Null clears it.
    bool SelectListElement(T* elem) {
        const bool changed = elem != selectedListElement;
        if (changed) {
            if (selectedListElement) selectedListElement->SetSelected(false);
            selectedListElement = elem;
            if (elem) elem->SetSelected(true);
            onListElementSelection(elem);
        }
        Reveal(selectedListElement.get());
        return changed;
    }

    void SelectListItemIndex(int index) {
        if (index >= 0 && index < std::ssize(_listElements)) SelectListElement(_listElements[index]);
    }

    void RefreshElementVisibility() override {
        for (T* row : _listElements) row->SetVisible(IsInView(*row));
    }

    void RefreshAll() {
        for (T* row : _listElements) row->Refresh();
    }

    /// The row, moved under `rowParent` if one is given. Any index past the last adds one row.
    T* GetListElement(int index, Object* rowParent = nullptr) {
        if (index >= std::ssize(_listElements)) {
            const T& first = *_listElements.front();
            return _listElements.emplace_back(&Clone(first, rowParent ? rowParent : first.object().parent()));
        }
        T* row = _listElements[index];
        if (rowParent && rowParent != row->object().parent()) row->object().SetParent(rowParent, Keep::LocalPose);
        return row;
    }

    Signal<T*> onListElementSelection;
    Ref<T> selectedListElement;

protected:
    void OnLoaded(const LoadContext& context) override {
        if (_listElements.empty()) context.node.Fail("_listElements needs a first row to copy");
    }

    std::vector<Ref<T>> _listElements;
    AUTHORED(UIScrollListBase, _listElements)
};
