// Text kinds (template variables, inputs, links) and the combo box, driven like a finger would.
#include "engine/gui/ComboBox.h"
#include "engine/gui/ListView.h"
#include "engine/gui/RichTextField.h"
#include "engine/gui/TextInput.h"
#include "engine/ui/Label.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;
using namespace engine::gui;

TEST_F(GuiTest, TextFieldFillsTemplateVariables) {
  auto* t = Widget::Create<TextField>("t");
  t->SetText("{name=guest} has {count} coins{");
  EXPECT_EQ("{name=guest} has {count} coins{", t->shownText()) << "off: shown as written";
  t->SetTemplateVars(true);
  EXPECT_EQ("guest has  coins{", t->shownText()) << "defaults, nothing, an open brace";
  t->SetVar("name", "Ann");
  t->SetVar("count", "12");
  EXPECT_EQ("guest has  coins{", t->shownText()) << "until flushed";
  t->FlushVars();
  EXPECT_EQ("Ann has 12 coins{", t->shownText());
  EXPECT_EQ("{name=guest} has {count} coins{", t->text()) << "the text itself keeps its tags";
}

TEST_F(GuiTest, TextInputFocusTypingMaskingAndSubmit) {
  auto* in = Widget::Create<TextInput>("pwd");
  in->SetSize({400, 60});
  root().AddChild(*in);
  in->SetXY({100, 100});
  in->SetPromptText("Password");
  in->SetDisplayAsPassword(true);
  std::vector<std::string> heard;
  in->onFocusIn.Add([&] { heard.push_back("in"); });
  in->onFocusOut.Add([&] { heard.push_back("out"); });
  in->onChanged.Add([&](const std::string& t) { heard.push_back("changed:" + t); });
  in->onSubmit.Add([&](const std::string& t) { heard.push_back("submit:" + t); });
  EXPECT_EQ("Password", in->shownText()) << "the prompt while empty";

  ASSERT_TRUE(ui.Tap("GRoot/pwd"));
  EXPECT_TRUE(in->focused());
  EXPECT_EQ("", in->shownText()) << "no prompt while editing";
  ui.Type("s3cr");
  ui.Type("\xC3\xA9");  // one code point, one mask character
  EXPECT_EQ("s3cr\xC3\xA9", in->text());
  EXPECT_EQ("*****", in->shownText());
  ui.PressKey(Key::Return);
  EXPECT_FALSE(in->focused());
  EXPECT_EQ((std::vector<std::string>{"in", "changed:s3cr", "changed:s3cr\xC3\xA9",
                                      "submit:s3cr\xC3\xA9", "out"}),
            heard);

  heard.clear();
  in->SetText("abc");
  in->SetDisplayAsPassword(false);
  EXPECT_TRUE(heard.empty()) << "setting the text is no typing";
  EXPECT_EQ("abc", in->shownText());
  in->SetText("");
  EXPECT_EQ("Password", in->shownText());
}

TEST_F(GuiTest, RichTextLinksAnswerClicksOnTheirText) {
  // Headless glyphs are 0.55 x 20 = 11 wide and lines 24 high.
  auto* t = Widget::Create<RichTextField>("legal");
  t->SetSize({600, 40});
  t->SetFontSize(20);
  root().AddChild(*t);
  t->SetXY({100, 100});
  t->SetText("Read <a href='l1'>terms</a> and <a href=\"l2\">privacy</a><color=red>!</color>");
  EXPECT_EQ("Read terms and privacy!", t->label().parsedText());
  struct Case {
    float x;  // from the field's left edge, mid-line
    const char* link;
  };
  // "terms" holds glyphs 5 to 9 (55 to 110), "privacy" 15 to 21 (165 to 242).
  const Case cases[] = {{20, ""},    {60, "l1"},  {105, "l1"}, {120, ""},
                        {170, "l2"}, {240, "l2"}, {250, ""}};
  for (const Case& k : cases) EXPECT_EQ(k.link, t->LinkAt({100 + k.x, 112})) << "at x " << k.x;
  EXPECT_EQ("", t->LinkAt({160, 135})) << "below the line";

  std::vector<std::string> links;
  int clicks = 0;
  t->onClickLink.Add([&](const std::string& href) { links.push_back(href); });
  t->onClick.Add([&](EventContext&) { ++clicks; });
  ui.TapAt(ToScreen({100 + 200, 112}));
  ui.TapAt(ToScreen({100 + 70, 112}));
  ui.TapAt(ToScreen({100 + 10, 112}));
  EXPECT_EQ((std::vector<std::string>{"l2", "l1"}), links);
  EXPECT_EQ(3, clicks) << "every tap is a click as well";
}

TEST_F(GuiTest, ComboBoxPicksFromItsDropdown) {
  auto* box = Widget::Create<ComboBox>("region");
  box->SetSize({200, 60});
  auto* title = Widget::Create<TextField>("title");
  title->SetSize({200, 60});
  box->AddChild(*title);
  root().AddChild(*box);
  box->SetXY({100, 100});
  box->SetItems({"1", "44", "86"});
  box->SetValues({"us", "gb", "cn"});
  EXPECT_EQ(0, box->selectedIndex());
  EXPECT_EQ("1", box->text());
  int changed = 0;
  box->onChanged.Add([&] { ++changed; });

  ASSERT_TRUE(ui.Tap("GRoot/region"));
  ASSERT_TRUE(box->dropdownShown());
  ListView* list = box->dropdownList();
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(3, list->numItems());
  // The list opens under the box, one 60-high row per item: row 2 spans 280 to 340.
  ui.TapAt(ToScreen({200, 310}));
  EXPECT_FALSE(box->dropdownShown());
  EXPECT_EQ(2, box->selectedIndex());
  EXPECT_EQ("86", box->text());
  EXPECT_EQ("cn", box->value());
  EXPECT_EQ(1, changed);

  ASSERT_TRUE(ui.Tap("GRoot/region"));
  ASSERT_TRUE(box->dropdownShown());
  ui.TapAt(ToScreen({900, 1500}));
  EXPECT_FALSE(box->dropdownShown()) << "a tap elsewhere closes it";
  EXPECT_EQ(2, box->selectedIndex());
  EXPECT_EQ(1, changed);

  box->SetValue("gb");
  EXPECT_EQ("44", box->text());
  box->SetValue("fr");
  EXPECT_EQ(-1, box->selectedIndex());
  EXPECT_EQ("", box->text());
}
