/*
 * Builds the shared pieces of the page and popup templates as child objects of the parent passed
 * in. The templates later find these pieces by the names set here, such as "Progress",
 * "MainContainer" and "CloseButton", so a renamed child needs the same change in their lookup
 * paths. PopupFrame and PageFrame return the container, not the root, and Column returns its
 * content, so callers can add their own children straight to the result.
 */
#include "screens/templates/PageParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEventSystem.h"
#include "foundation/utils/ScreenFit.h"
#include "screens/UIBadge.h"
#include "screens/templates/TemplateParts.h"

namespace PageParts {

using namespace TemplateParts;

engine::Slider* Bar(engine::Object& parent, std::string name, engine::Vec2 size, engine::Vec2 pos) {
  engine::RectTransform* rt = Rect(parent, std::move(name), size, pos);
  Fill(*rt, kBarBack)->SetRaycastTarget(false);
  engine::RectTransform* fill = Stretched(rt->gameObject(), "Fill");
  Fill(*fill, kBarFill)->SetRaycastTarget(false);
  auto* slider = rt->gameObject().AddComponent<engine::Slider>();
  slider->SetFillRect(fill);
  slider->SetInteractable(false);
  // The text height follows the bar: a bar 56 high gets size 44.8, one 36 high gets 28.8. The
  // label is created after the fill so that it lies over it.
  Words(*Stretched(rt->gameObject(), "Progress"), "", size.y * 0.8f);
  return slider;
}

UIBadge* Badge(engine::Object& parent, std::string name, engine::Vec2 pos) {
  engine::RectTransform* rt = Rect(parent, std::move(name), {56, 56}, pos);
  engine::Image* dot = Fill(*Stretched(rt->gameObject(), "Dot"), kBadgeColor);
  dot->SetRaycastTarget(false);
  // The dot starts hidden, and UIBadge is handed the image so that it can be shown later.
  dot->SetEnabled(false);
  return rt->gameObject().AddComponent<UIBadge>(dot);
}

engine::Object& PopupFrame(engine::Object& root, engine::Vec2 size, const std::string& title) {
  engine::RectTransform* rt = engine::RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  Fill(*Stretched(root, "BGMask"), engine::Color::black());
  engine::RectTransform* content = Rect(root, "MainContainer", size);
  Fill(*content, kPanelColor);
  content->gameObject().AddComponent<engine::CanvasGroup>();
  Text(*Rect(content->gameObject(), "Title", {size.x - 160, 120}, {0, size.y / 2 - 90}), title, 72);
  // Both offsets come from the panel's half size. For 900 by 1300 the button is centred at (385,
  // 585), which leaves 10 units to the right and top edges.
  Button(content->gameObject(), "CloseButton", {110, 110}, {size.x / 2 - 65, size.y / 2 - 65}, "",
         kCloseColor, "X", 64);
  return content->gameObject();
}

engine::Object& PageFrame(engine::Object& root, const std::string& title) {
  engine::RectTransform* rt = engine::RectTransform::Of(root);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  engine::RectTransform* content = Stretched(root, "MainContainer");
  Fill(*content, kPageColor);
  Text(*Rect(content->gameObject(), "Title", {700, 120}, {0, 870}), title, 80);
  Button(content->gameObject(), "CloseButton", {120, 120}, {450, 870}, "", kCloseColor, "X", 64);
  return content->gameObject();
}

engine::RectTransform* Column(engine::Object& parent, std::string name, engine::Vec2 size,
                              engine::Vec2 pos, float spacing) {
  engine::RectTransform* view = Rect(parent, std::move(name), size, pos);
  engine::RectTransform* content = engine::RectTransform::Create("Content", &view->gameObject());
  // Both anchors sit on the view's top edge and the pivot is at the top, so the content keeps the
  // view's width and grows downwards as boxes are added.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->Stretch();
  content->SetSizeDelta({0, 0});
  auto* layout = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = spacing;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  scroll->SetContent(content);
  return content;
}

engine::Label* Words(engine::RectTransform& rect, std::string text, float fontSize,
                     std::string_view material) {
  auto* label = rect.gameObject().AddComponent<engine::Label>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetFont(kFont);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  label->SetFontMaterial(std::string(material));
  // The variant is read back from the label, so the material must be set before this check. The
  // swap runs just for a variant the event system does not hold yet.
  if (!engine::UiEventSystem::Get().HasFontMaterial(label->materialVariant()))
    RichTextExtensions::SwapMaterial(*label, material);
  return label;
}

engine::Image* Art(engine::Object& parent, std::string name, engine::Vec2 size, engine::Vec2 pos,
                   std::string sprite) {
  engine::Image* image = Picture(*Rect(parent, std::move(name), size, pos), std::move(sprite));
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace PageParts
