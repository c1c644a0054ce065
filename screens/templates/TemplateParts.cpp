/*
 * Creates the UI pieces that the templates are put together from. Rect and Stretched make a new
 * child object, while Fill, Picture and Text add a component to a rect that already exists. Button
 * and Field combine the two kinds and return the finished control, so callers rarely need the
 * inner objects.
 */
#include "screens/templates/TemplateParts.h"

#include "engine/ui/UiTypes.h"
#include "foundation/utils/ScreenFit.h"
#include "screens/UIGameButton.h"
#include "screens/UIGameButtonStyle.h"

namespace TemplateParts {

// Shared by the typed text and the placeholder, so both appear at the same size.
constexpr float kFieldFontSize = 56;

engine::RectTransform* Rect(engine::Object& parent, std::string name, engine::Vec2 size,
                            engine::Vec2 pos) {
  engine::RectTransform* rt = engine::RectTransform::Create(std::move(name), &parent);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

engine::RectTransform* Stretched(engine::Object& parent, std::string name) {
  engine::RectTransform* rt = engine::RectTransform::Create(std::move(name), &parent);
  // With its anchors on two opposite corners of the parent, the rect follows the parent's size
  // instead of keeping its own.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->Stretch();
  return rt;
}

engine::Image* Fill(engine::RectTransform& rect, engine::Color color) {
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

engine::Image* Picture(engine::RectTransform& rect, std::string sprite) {
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  return image;
}

engine::Label* Text(engine::RectTransform& rect, std::string text, float fontSize,
                    std::string_view material) {
  auto* label = rect.gameObject().AddComponent<engine::Label>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetFont(kFont);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Labels lie over buttons and tiles; as a raycast target the label would catch the tap itself.
  label->SetRaycastTarget(false);
  RichTextExtensions::SwapMaterial(*label, material);
  return label;
}

UIGameButton* Button(engine::Object& parent, std::string name, engine::Vec2 size, engine::Vec2 pos,
                     std::string sprite, engine::Color fill, std::string label, float fontSize) {
  engine::RectTransform* rt = Rect(parent, std::move(name), size, pos);
  // The fill colour counts only without a sprite; either way the rect gets exactly one image.
  if (sprite.empty())
    Fill(*rt, fill);
  else
    Picture(*rt, std::move(sprite));
  // The style before the button, so the button finds it when it wakes.
  rt->gameObject().AddComponent<UIGameButtonStyle>();
  auto* button = rt->gameObject().AddComponent<UIGameButton>();
  // The child's name is fixed because templates look it up, for example as "ConfirmButton/Label".
  Text(*Stretched(rt->gameObject(), "Label"), std::move(label), fontSize);
  return button;
}

engine::InputField* Field(engine::Object& parent, std::string name, engine::Vec2 size,
                          engine::Vec2 pos, std::string placeholder) {
  engine::RectTransform* rt = Rect(parent, std::move(name), size, pos);
  Fill(*rt, kFieldColor);
  engine::Label* hint = Text(*Stretched(rt->gameObject(), "Placeholder"), std::move(placeholder),
                             kFieldFontSize, kMaterialNoOutline);
  // The hint uses the colour of the typed text at 45 percent opacity.
  hint->SetColor({kFieldTextColor.r, kFieldTextColor.g, kFieldTextColor.b, 0.45f});
  engine::Label* text =
      Text(*Stretched(rt->gameObject(), "Text"), "", kFieldFontSize, kMaterialNoOutline);
  text->SetColor(kFieldTextColor);
  auto* field = rt->gameObject().AddComponent<engine::InputField>();
  // Both labels are created before this point, as the field is given pointers to them.
  field->SetTextComponent(text);
  field->SetPlaceholder(hint);
  return field;
}

}  // namespace TemplateParts
