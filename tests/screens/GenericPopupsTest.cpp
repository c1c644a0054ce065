/*
 * Drives the input, confirmation and quit popups with taps, typed text and pointer events, and
 * checks their effect on the menu stack, on the action they were given and on the quit request. A
 * test builds a popup from its template, gives the input or confirmation popup its texts and
 * action through Init, then opens it and lets the opening finish before it taps. The actions
 * append to one shared list, so a comparison with that list shows which action ran, how often and
 * in what order. The quit popup takes no Init and is judged by the stack and the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "screens/UIConfirmationPopup.h"
#include "screens/UIInputPopup.h"
#include "screens/UIMenuStack.h"
#include "screens/UIQuitAppPopup.h"
#include "screens/templates/ScreenTemplates.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using Texts = std::vector<std::string>;

class GenericPopupsTest : public ScreensFixture {
 protected:
  // Builds a new instance under the canvas on each call, so tests that loop leave the earlier
  // popups there beside the new one.
  template <class Popup>
  Popup& Make(std::string_view path) {
    engine::Object* o = engine::Resources::Instantiate(path, &canvasObject());
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<Popup>();
  }
  // Shows the popup and runs its opening.
  void Open(UIMenu& popup) {
    popup.Show();
    // Twelve frames at 60 per second are 0.2 s; the tests tap after that wait.
    driver.Step(12);
  }
  // The tap helper finds its target by this path, which starts with the popup's own object name,
  // so it follows whatever name the new instance has.
  static std::string Path(const UIMenu& popup, const std::string& child) {
    return "Canvas/" + popup.gameObject().name() + "/MainContainer/" + child;
  }
  engine::InputField& Field(UIInputPopup& popup) {
    return *popup.gameObject().Find("MainContainer/InputField")->GetComponent<engine::InputField>();
  }
  std::string ConfirmSprite(UIMenu& popup) {
    return popup.gameObject()
        .Find("MainContainer/ConfirmButton")
        ->GetComponent<engine::Image>()
        ->sprite();
  }

  Texts got;
};

TEST_F(GenericPopupsTest, TheInputPopupRunsItsActionOnlyWithTextAndStaysOpen) {
  auto& popup = Make<UIInputPopup>(ScreenTemplates::kInputPopup);
  popup.Init(
      "PROMO CODE", "Enter your code", "OK",
      [this](const std::string& text) { got.push_back(text); }, false, false);
  Open(popup);
  ASSERT_TRUE(ui.Tap(Path(popup, "ConfirmButton")));
  EXPECT_EQ(got, Texts{}) << "an empty field runs nothing";
  EXPECT_EQ(UIMenuStack::Instance().Peek(), &popup);

  // The tap on the button ended the edit that the push began; a tap on the field starts one.
  ASSERT_TRUE(ui.Tap(Path(popup, "InputField")));
  ui.Type("gift42");
  ASSERT_TRUE(ui.Tap(Path(popup, "ConfirmButton")));
  EXPECT_EQ(got, Texts{"gift42"});
  // Longer than the 12 frames a closing popup is given elsewhere in these tests, so a close begun
  // by the button would show by now.
  driver.Step(20);
  EXPECT_EQ(UIMenuStack::Instance().Peek(), &popup) << "the action decides whether it closes";
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_EQ(popup.gameObject().Find("MainContainer/Title")->GetComponent<engine::Label>()->text(),
            "PROMO CODE");
}

TEST_F(GenericPopupsTest, ASecondInitReplacesTheInputActionAndEmptiesTheField) {
  auto& popup = Make<UIInputPopup>(ScreenTemplates::kInputPopup);
  popup.Init(
      "", "", "", [this](const std::string& t) { got.push_back("first " + t); }, false, false);
  Open(popup);
  ui.Type("abc");
  popup.Init(
      "", "", "", [this](const std::string& t) { got.push_back("second " + t); }, false, false);
  EXPECT_EQ(Field(popup).text(), "");
  // The popup is already open, so no push starts an edit after the second Init; the field has to
  // be activated before it takes text.
  Field(popup).ActivateInputField();
  ui.Type("xyz");
  ui.Tap(Path(popup, "ConfirmButton"));
  // Had Init added its action as the confirmation popup does, "first xyz" would stand here as
  // well.
  EXPECT_EQ(got, Texts{"second xyz"});
}

TEST_F(GenericPopupsTest, ADigitsOnlyFieldKeepsOnlyDigitsAndTheOtherOnlyLettersAndDigits) {
  struct Case {
    bool digitsOnly;
    const char* typed;
    const char* kept;
  };
  // From "12a3" the letter is dropped and "123" stays; from "a-b 1!" the dash, the space and the
  // exclamation mark go and "ab1" stays.
  for (const Case c : {Case{true, "12a3", "123"}, Case{false, "a-b 1!", "ab1"}}) {
    SCOPED_TRACE(c.typed);
    auto& popup = Make<UIInputPopup>(ScreenTemplates::kInputPopup);
    popup.Init(
        "", "", "", [](const std::string&) {}, false, c.digitsOnly);
    Open(popup);
    ui.Type(c.typed);
    EXPECT_EQ(Field(popup).text(), c.kept);
    // Closes this popup so that the next case opens its own over an empty stack.
    popup.Hide();
    driver.Step(12);
  }
}

TEST_F(GenericPopupsTest, TheBackKeyClosesTheInputPopupWithoutTheAction) {
  auto& popup = Make<UIInputPopup>(ScreenTemplates::kInputPopup);
  popup.Init(
      "", "", "", [this](const std::string& t) { got.push_back(t); }, false, false);
  Open(popup);
  ui.Type("123");
  ui.Back();
  // The stack lets go of the popup as soon as the key is handled, while its object stays active
  // until the closing has run; hence the frames before the next check.
  EXPECT_EQ(UIMenuStack::Instance().Peek(), nullptr);
  driver.Step(12);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_EQ(got, Texts{});
}

TEST_F(GenericPopupsTest, ASecondConfirmationInitAddsItsAction) {
  auto& popup = Make<UIConfirmationPopup>(ScreenTemplates::kConfirmationPopup);
  popup.Init(
      "RESET", "Sure?", "YES", [this] { got.push_back("first"); }, true);
  popup.Init(
      "RESET", "Sure?", "YES", [this] { got.push_back("second"); }, true);
  Open(popup);
  ui.Tap(Path(popup, "ConfirmButton"));
  // Both actions run on one tap, in the order of the Init calls, yet the click sounds once and the
  // popup stays on the stack.
  EXPECT_EQ(got, (Texts{"first", "second"}));
  EXPECT_EQ(Voices(), Texts{"buttonClicked"});
  EXPECT_EQ(UIMenuStack::Instance().Peek(), &popup);
  EXPECT_EQ(popup.gameObject()
                .Find("MainContainer/ConfirmButton/Label")
                ->GetComponent<engine::Label>()
                ->text(),
            "YES");
}

TEST_F(GenericPopupsTest, TheConfirmBackgroundIsRedForANegativeAction) {
  for (const bool negative : {true, false}) {
    SCOPED_TRACE(negative);
    const std::string want = negative ? "UI/btn_red" : "UI/btn_selection";
    auto& confirmation = Make<UIConfirmationPopup>(ScreenTemplates::kConfirmationPopup);
    confirmation.Init(
        "", "", "", [] {}, negative);
    // Neither popup is opened here: Init itself picks the sprite.
    EXPECT_EQ(ConfirmSprite(confirmation), want);
    auto& input = Make<UIInputPopup>(ScreenTemplates::kInputPopup);
    input.Init(
        "", "", "", [](const std::string&) {}, negative, false);
    EXPECT_EQ(ConfirmSprite(input), want);
  }
}

TEST_F(GenericPopupsTest, TheQuitPopupClosesOnItsButtonAndTheBackKeyAndQuitsOnQuit) {
  auto& popup = Make<UIQuitAppPopup>(ScreenTemplates::kQuitAppPopup);
  Open(popup);
  ui.Tap(Path(popup, "CloseButton"));
  EXPECT_EQ(UIMenuStack::Instance().Peek(), nullptr);
  driver.Step(12);
  EXPECT_FALSE(popup.gameObject().activeSelf());

  // The same instance is opened three times, which also shows that a closed popup can be shown
  // again.
  Open(popup);
  ui.Back();
  EXPECT_EQ(UIMenuStack::Instance().Peek(), nullptr);
  driver.Step(12);
  EXPECT_FALSE(engine.quitRequested());

  Open(popup);
  // The centre of the 1080 x 1920 screen is (540, 960), and 960 - 265 = 695, with y growing
  // upwards.
  driver.PointerDown({540, 695});  // the quit button, 265 below the centre
  driver.Step();
  // The press alone requests nothing; the click counts on release.
  EXPECT_FALSE(engine.quitRequested());
  driver.PointerUp({540, 695});
  driver.Step();
  EXPECT_TRUE(engine.isShutDown()) << "the quit request ends the run";
}

}  // namespace
