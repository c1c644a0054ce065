/*
 * Drives toggles, sliders, input fields and images through taps, typed text and direct calls, and
 * checks both their state and the events they raise. Most tests record events in a local vector
 * and compare the whole sequence at the end, which also proves that the silent calls in between
 * raised nothing. The last two tests send no input and check the colours and rects that images
 * report for drawing.
 */
#include "UiTestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

using namespace engine;

TEST_F(UiTest, ToggleFlipsOnClickAndReportsEveryChangeAlsoFromCode) {
  Canvas* canvas = MakeCanvas();
  Image* background = MakeImage("Toggle", canvas->gameObject(), {0, 0}, {120, 60});
  auto* toggle = background->gameObject().AddComponent<Toggle>();
  Image* check = MakeImage("Check", background->gameObject(), {0, 0}, {40, 40});
  toggle->SetGraphic(check);
  std::vector<bool> seen;
  toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
  ASSERT_TRUE(toggle->isOn());
  ASSERT_TRUE(ui.Tap("Canvas/Toggle"));
  EXPECT_FALSE(toggle->isOn());
  // The check mark follows the state by being enabled or disabled.
  EXPECT_FALSE(check->enabled());
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);  // no change, no event
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  toggle->SetInteractable(false);
  // Had this tap worked, the toggle would be on again and a third event recorded.
  ui.Tap("Canvas/Toggle");
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ((std::vector<bool>{false, true}), seen);
}

TEST_F(UiTest, SliderClampsRoundsAndFollowsThePointer) {
  Canvas* canvas = MakeCanvas();
  Image* background = MakeImage("Slider", canvas->gameObject(), {0, 0}, {400, 40});
  auto* slider = background->gameObject().AddComponent<Slider>();
  auto* fill = RectTransform::Create("Fill", &background->gameObject());
  // Stretched anchors with no extra size leave the width to anchorMax.x alone: 0.4 of the 400 wide
  // bar is 160.
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({0, 0});
  slider->SetFillRect(fill);
  std::vector<float> seen;
  slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
  slider->SetMaxValue(10);
  slider->SetValue(4);
  EXPECT_FLOAT_EQ(0.4f, slider->normalizedValue());
  EXPECT_FLOAT_EQ(0.4f, fill->anchorMax().x);
  slider->SetValue(25);
  EXPECT_FLOAT_EQ(10, slider->value());
  slider->SetWholeNumbers(true);
  slider->SetValue(2.4f);
  EXPECT_FLOAT_EQ(2, slider->value());
  slider->SetValueWithoutNotify(7);
  // Neither the new maximum, the switch to whole numbers nor the silent 7 is reported, and 25 is
  // reported as the clamped 10.
  EXPECT_EQ((std::vector<float>{4, 10, 2}), seen);
  // A press at three quarters of the bar (x from 340 to 740).
  ui.TapAt({640, 960});
  EXPECT_FLOAT_EQ(8, slider->value());  // 7.5 rounded half to even
  ui.Drag({640, 960}, {300, 960});      // past the left end
  EXPECT_FLOAT_EQ(0, slider->value());
  EXPECT_FLOAT_EQ(0, fill->anchorMax().x);
}

TEST_F(UiTest, IntegerInputFieldKeepsOnlyDigitsTypedThroughTextInput) {
  Canvas* canvas = MakeCanvas();
  Image* box = MakeImage("Input", canvas->gameObject(), {0, 0}, {400, 80});
  auto* field = box->gameObject().AddComponent<InputField>();
  auto* textRt = RectTransform::Create("Text", &box->gameObject());
  auto* text = textRt->gameObject().AddComponent<Label>();
  // Keeps the label from taking the tap meant for the field beneath it.
  text->SetRaycastTarget(false);
  field->SetTextComponent(text);
  field->SetContentType(ContentType::IntegerNumber);
  std::vector<std::string> changes, submits;
  field->onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
  field->onSubmit.Add([&](const std::string& t) { submits.push_back(t); });

  ui.Type("12");  // not focused yet: ignored
  EXPECT_EQ("", field->text());
  ASSERT_TRUE(ui.Tap("Canvas/Input"));
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(system.wantsTextInput());
  ui.Type("1a2-3 ");
  // The literal is split because a hex escape takes in every hex digit that follows: joined, the 4
  // would become part of the last escape.
  ui.Type(
      "\xD9\xA4"
      "4");  // an Arabic-Indic digit is no digit here
  EXPECT_EQ("1234", field->text());
  EXPECT_EQ("1234", text->text());
  ui.PressKey(Key::Backspace);
  EXPECT_EQ("123", field->text());
  ui.PressKey(Key::Return);
  // Return submits the text and also takes the focus away, as the next check shows.
  EXPECT_EQ((std::vector<std::string>{"123"}), submits);
  EXPECT_FALSE(field->isFocused());
  // One change per frame of typing, after filtering.
  EXPECT_EQ((std::vector<std::string>{"123", "1234", "123"}), changes);
}

TEST_F(UiTest, KeysOfAFrameGoToTheFieldStillFocusedAfterTheTypedText) {
  Canvas* canvas = MakeCanvas();
  auto* field = MakeImage("Input", canvas->gameObject(), {0, 0}, {400, 80})
                    ->gameObject()
                    .AddComponent<InputField>();
  std::vector<std::string> submits, ends;
  // A code field that closes itself once four digits are in.
  field->onValueChanged.Add([&](const std::string& t) {
    // size() counts bytes, which equals the number of digits for this ASCII text.
    if (t.size() == 4) field->DeactivateInputField();
  });
  field->onSubmit.Add([&](const std::string& t) { submits.push_back(t); });
  field->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
  // Focus is given from code, so no tap adds frames before the one under test.
  field->ActivateInputField();
  // Text, Backspace and Return all arrive in one frame.
  driver.Text("1234");
  driver.KeyDown(Key::Backspace);
  driver.KeyDown(Key::Return);
  // The text is handled first; its change handler closes the field, so the two keys find nothing
  // focused. The edit still ends exactly once, with all four digits.
  driver.Step();
  EXPECT_EQ("1234", field->text()) << "the field had closed before the Backspace";
  EXPECT_TRUE(submits.empty()) << "nor does a closed field submit";
  EXPECT_EQ((std::vector<std::string>{"1234"}), ends);
}

TEST_F(UiTest, InputFieldContentTypesAndLimitFilterText) {
  struct Case {
    ContentType type;
    int limit;
    const char* typed;
    const char* kept;
  };
  // A limit of 0 means no limit. The limit counts characters, not bytes: of four two-byte letters,
  // three stay. Standard text drops the tab but keeps markup; the integer type drops sign, point
  // and exponent letter; the alphanumeric type also rejects accented letters.
  const Case cases[] = {
      {ContentType::Standard, 0, "Hi <b>\xC3\xA9\t!", "Hi <b>\xC3\xA9!"},
      {ContentType::Standard, 3, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
      {ContentType::IntegerNumber, 0, "-12.5e3", "1253"},
      {ContentType::Alphanumeric, 0, "ab_C d-9\xC3\xA9", "abCd9"},
      {ContentType::Alphanumeric, 4, "PROMO2024", "PROM"},
  };
  Canvas* canvas = MakeCanvas();
  auto* field = MakeImage("Input", canvas->gameObject(), {0, 0}, {400, 80})
                    ->gameObject()
                    .AddComponent<InputField>();
  for (const Case& k : cases) {
    field->SetContentType(k.type);
    field->SetCharacterLimit(k.limit);
    // The field is reused, so text left from the last case would stand before the new text and use
    // up its limit.
    field->SetTextWithoutNotify("");
    field->ActivateInputField();
    ui.Type(k.typed);
    EXPECT_EQ(k.kept, field->text()) << k.typed;
    // Text set from code has to pass the same filter and limit as typed text.
    field->SetText(k.typed);
    EXPECT_EQ(k.kept, field->text()) << "set from code: " << k.typed;
  }
}

TEST_F(UiTest, InputFieldLosesFocusWhenThePlayerPressesElsewhere) {
  Canvas* canvas = MakeCanvas();
  auto* field = MakeImage("Input", canvas->gameObject(), {0, 300}, {400, 80})
                    ->gameObject()
                    .AddComponent<InputField>();
  std::vector<std::string> ended;
  field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
  ASSERT_TRUE(ui.Tap("Canvas/Input"));
  ui.Type("hello");
  // The field spans y 1220 to 1300, so this press lands far below it, where there is no other
  // widget. That alone ends the edit, and the text typed afterwards is ignored.
  ui.TapAt({540, 300});
  EXPECT_FALSE(field->isFocused());
  ui.Type("more");
  EXPECT_EQ("hello", field->text());
  EXPECT_EQ((std::vector<std::string>{"hello"}), ended);
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesIntoDescendantsDrawColours) {
  Canvas* canvas = MakeCanvas();
  auto* outer = MakeRect("Outer", canvas->gameObject(), {0, 0}, {500, 500});
  auto* inner = MakeRect("Inner", outer->gameObject(), {0, 0}, {400, 400});
  outer->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  inner->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* image = MakeImage("Image", inner->gameObject(), {0, 0}, {100, 100});
  image->SetColor({1, 0, 0, 0.8f});
  system.UpdateLayout();
  // The groups multiply: 0.5 * 0.5 = 0.25, and with the image's own alpha 0.8 * 0.25 = 0.2. The
  // image's own colour is left as it was set.
  EXPECT_FLOAT_EQ(0.25f, image->inheritedAlpha());
  EXPECT_FLOAT_EQ(0.2f, image->drawColor().a);
  EXPECT_FLOAT_EQ(0.8f, image->color().a);
}

TEST_F(UiTest, FilledAndGradientImagesReportWhatToDraw) {
  Canvas* canvas = MakeCanvas();
  Image* bar = MakeImage("Bar", canvas->gameObject(), {0, 0}, {200, 20});
  bar->SetType(ImageType::Filled);
  bar->SetFillAmount(0.25f);
  system.UpdateLayout();
  // The local rect is centred on the pivot, so the bar runs from -100 to 100 and a quarter of 200
  // is 50 from the left. The texture range is cut by the same share, so the picture is cropped and
  // not squeezed.
  ExpectRectNear({-100, -10, 50, 20}, bar->FilledLocalRect());
  ExpectRectNear({0, 0, 0.25f, 1}, bar->FilledUv());
  bar->SetFillOrigin(1);
  bar->SetFillMethod(FillMethod::Vertical);
  // Origin 1 with the vertical method fills from the top: a quarter of 20 is 5, ending at the
  // upper edge of 10.
  ExpectRectNear({-100, 5, 200, 5}, bar->FilledLocalRect());
  bar->SetFillAmount(3);
  EXPECT_FLOAT_EQ(1, bar->fillAmount());
  bar->SetGradient(Color::black(), Color::white(), GradientDirection::Vertical);
  bar->SetColor({1, 1, 1, 0.5f});
  const Color mid = bar->GradientColorAt(0.5f);
  EXPECT_FLOAT_EQ(0.5f, mid.r);
  // Both gradient ends are opaque, so the alpha of 0.5 comes from the image's colour, which is
  // multiplied in.
  EXPECT_FLOAT_EQ(0.5f, mid.a);
}
