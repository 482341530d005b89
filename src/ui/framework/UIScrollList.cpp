/*
 * Keeps a row's animation in step with presses and selection, and moves a list to a given row.
 * Reveal glides a vertical list just far enough, frame by frame; ScrollToListElement moves along
 * x, at once or by a tween. A new request stops an earlier one of its kind. During the tween the
 * scroll rect is off, and StopScrolling turns it back on, whether the tween ended or was cut
 * short.
 */
#include "ui/framework/UIScrollList.h"

#include "engine/animation/Animator.h"
#include "engine/ui/UiTweens.h"
#include "foundation/UIExtensions.h"

REGISTER(UIListElement);

namespace {

constexpr float kListScrollSeconds = 0.5f;
constexpr float kListGlideRate = 10;

}  // namespace

void UIListElement::OnPointerDown(const Pointer&) {
    if (_animator) _animator->SetTrigger("Pressed");
}

void UIListElement::OnPointerUp(const Pointer&) {
    if (!_animator) return;
    // The press has moved the animator out of its state, so the release puts back the one that
    // isSelected calls for.
    if (!isSelected) return _animator->Play("Normal");
    _animator->CrossFade("Selected", _animator->LengthOf("Selected") / 2, 1.0f);
}

void UIListElement::SetSelected(bool selected) {
    isSelected = selected;
    if (!_animator) return;
    // A trigger left waiting by an earlier call could pull the row back to the other state.
    _animator->ResetTrigger(selected ? "Normal" : "Selected");
    _animator->SetTrigger(selected ? "Selected" : "Normal");
}

void UIScrollListBase::OnCreate() {
    UIElement::OnCreate();
    _scrollRect->scrolled.Connect(this, [this](Vec2) { RefreshElementVisibility(); });
}

void UIScrollListBase::OnVisibilityChanged(bool visible) {
    UIElement::OnVisibilityChanged(visible);
    _scrollRect->SetEnabled(visible);
}

bool UIScrollListBase::IsInView(UIListElement& row) const {
    if (!optimize) return true;
    Frame& viewport = _scrollRect->viewport();
    // The pivot alone decides: a row partly in view whose pivot lies outside counts as out.
    const std::optional<Vec2> pivot = viewport.ScreenToLocal(Vec2(row.frame().worldPivot()));
    return pivot && viewport.rect().Contains(*pivot);
}

Frame* UIScrollListBase::GetSeparator(int index) {
    if (index < std::ssize(_separators)) return _separators[index];
    const Frame& first = *_separators.front();
    // Needs at least one separator to copy and adds one per call, so new indices have to rise by
    // one: with 3 there, index 3 gives the fourth.
    return _separators.emplace_back(&Clone(first, first.object().parent()));
}

void UIScrollListBase::Reveal(UIListElement* row) {
    _scrollRect->StopMovement();
    bringIntoView.Stop();
    if (row && _scrollRect->vertical && object().activeInHierarchy()) bringIntoView = StartSequence(BringIntoView(row));
}

Sequence UIScrollListBase::BringIntoView(Ref<UIListElement> row) {
    Frame& content = *_scrollRect->content;
    for (float timer = kListScrollSeconds; timer >= 0;) {
        timer -= Time::deltaTime();
        co_await EndOfFrame();
        // The row may have been destroyed during the wait.
        if (!row) break;
        const float atTop = UIExtensions::GetAnchoredPositionInside(*_scrollRect, row->frame(), {0, 0}, {0, 0}).y;
        const float atBottom = UIExtensions::GetAnchoredPositionInside(*_scrollRect, row->frame(), {0, 1}, {0, 1}).y;
        // Between the two limits the row already shows and nothing moves: with limits 40 and 100,
        // content at 70 stays and content at 10 heads for 40.
        const Vec2 target(content.position().x, Clamp(content.position().y, atBottom, atTop));
        // At 0.02 seconds a frame this covers a fifth of what is left, so the glide slows as it
        // nears the target.
        content.SetPosition(Lerp(content.position(), target, kListGlideRate * Time::deltaTime()));
        if (Approximately(content.position().y, target.y)) break;
    }
}

void UIScrollListBase::ScrollToListElement(UIListElement* elem, bool instant, Vec2 offset) {
    if (!elem || !object().activeInHierarchy()) return;
    scrollTo.Stop();
    scrollTo = StartSequence(ScrollTo(elem, instant, offset));
}

Sequence UIScrollListBase::ScrollTo(Ref<UIListElement> row, bool instant, Vec2 offset) {
    co_await NextFrame();  // By then the rows have been laid out.
    if (scrollTween) StopScrolling();
    Frame& content = *_scrollRect->content;
    const auto localX = [this](Frame& frame) {
        return _scrollRect->frame().ScreenToLocal(Vec2(frame.worldPivot())).value_or(Vec2()).x;
    };
    // Both positions shift together as the list scrolls, so their difference does not depend on
    // where it stands: content at -100 and the row at 300 give -400, less the offset.
    const float endX = localX(content) - localX(row->frame()) - offset.x;

    if (instant) {
        content.SetPosition({endX, content.position().y});
        // Keeps the jump from going past either end of the list.
        _scrollRect->SetHorizontalPosition(Clamp01(_scrollRect->normalizedPosition().x));
        co_return;
    }
    _scrollRect->SetEnabled(false);
    scrollTween = Tweens::SlideX(&content, endX, kListScrollSeconds).WithEase(Ease::InOutQuad);
    scrollTween.OnUpdate([this] { OnScrollStep(); }).OnComplete([this] { StopScrolling(); });
}

void UIScrollListBase::OnScrollStep() {
    RefreshElementVisibility();
    // Below 0 the content has run past its start, so the tween stops short of its goal.
    if (_scrollRect->normalizedPosition().x < 0) StopScrolling();
}

void UIScrollListBase::StopScrolling() {
    scrollTween.Kill();
    _scrollRect->SetEnabled(true);
}
