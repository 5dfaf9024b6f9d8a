/*
 * Exercises the window controls: radio grouping, tab order, edit events, masks, list and tab
 * selection, key routing and renderer notices. Many cases open a w_form_test window, act on it
 * through rt::user as a person would, and compare the lines that handlers push into the fixture's
 * log with an expected sequence, so the order of events is tested along with their presence.
 * Direct calls on a control stand for script changes, which several cases show to raise no event.
 * The mask and amount rules run from tables, largely on free functions or a bare EditMask. Window
 * classes are registered in fixture constructors, before a test body opens them by name.
 */
#include "fixture.h"
#include "runtime/core/number_edit.h"
#include "runtime/sys/format.h"

namespace {

using coretest::CoreTest;
using rt::EventArgs;

// Records the events of the controls it is given.
void watch(rt::Object& o, std::vector<std::string>& log, std::initializer_list<const char*> events) {
    for (const char* ev : events) {
        std::string e = ev;
        // The handler owns its copy of the event name but holds the log and the control by
        // reference, so both must outlive any event the control may still raise. The 0 returned
        // lets the event run on; the tab and key tests below return 1 to stop one.
        o.on(e, [&log, &o, e](EventArgs&) {
            log.push_back(o.name() + "." + e);
            return 0L;
        });
    }
}

// The form that most window tests share. The constructor builds the controls and keeps the raw
// pointers add() returns; nothing here deletes them, and they are only good while the window
// lives. Several expected lists below depend on the exact creation order, tab orders and
// positions, so a control added here changes those tests too.
struct w_form_test : rt::Window {
    rt::SingleLineEdit* sle_1;
    rt::SingleLineEdit* sle_2;
    rt::EditMask* em_1;
    rt::CommandButton* cb_ok;
    rt::StaticText* st_1;
    rt::GroupBox* gb_1;
    rt::RadioButton *rb_1, *rb_2, *rb_3, *rb_4;
    rt::UserObject* uo_1;
    rt::SingleLineEdit* sle_in_uo;
    w_form_test() {
        declareClass("w_form_test");
        // Created out of tab order on purpose.
        st_1 = add<rt::StaticText>("st_1");
        sle_2 = add<rt::SingleLineEdit>("sle_2");
        sle_2->setTabOrder(20);
        sle_1 = add<rt::SingleLineEdit>("sle_1");
        sle_1->setTabOrder(10);
        em_1 = add<rt::EditMask>("em_1");
        em_1->setTabOrder(30);
        em_1->setMask("#####.00");
        cb_ok = add<rt::CommandButton>("cb_ok");
        cb_ok->setTabOrder(50);
        // The default button is the one Enter presses from a line edit or a check box.
        cb_ok->setDefault(true);
        uo_1 = add<rt::UserObject>("uo_1");
        uo_1->setTabOrder(40);
        sle_in_uo = uo_1->add<rt::SingleLineEdit>("sle_in_uo");
        // This 10 only counts inside uo_1. On the window the edit takes the place of uo_1, at 40,
        // so it comes after em_1 (30) and before cb_ok (50), not beside sle_1, which also has 10.
        sle_in_uo->setTabOrder(10);
        // Two radios loose on the window, two inside a group box.
        rb_1 = add<rt::RadioButton>("rb_1");
        rb_1->move(10, 10);
        rb_1->resize(100, 20);
        rb_2 = add<rt::RadioButton>("rb_2");
        rb_2->move(10, 40);
        rb_2->resize(100, 20);
        gb_1 = add<rt::GroupBox>("gb_1");
        gb_1->move(200, 0);
        // The box covers x 200 to 500 and y 0 to 200. rb_3 and rb_4 start at x 210 and lie inside
        // it, while rb_1 and rb_2 end at x 110. All four radios are children of the window, so
        // position alone puts them in two groups.
        gb_1->resize(300, 200);
        rb_3 = add<rt::RadioButton>("rb_3");
        rb_3->move(210, 20);
        rb_3->resize(100, 20);
        rb_4 = add<rt::RadioButton>("rb_4");
        rb_4->move(210, 60);
        rb_4->resize(100, 20);
        // With tab order 0 the radios stay out of tabSequence(), which leaves the tab tests five
        // stops: four edits and the button.
        for (auto* rb : {rb_1, rb_2, rb_3, rb_4}) rb->setTabOrder(0);
    }
};

class ControlsTest : public CoreTest {
protected:
    rt::Ref<w_form_test> open() { return rt::open<w_form_test>("w_form_test"); }
    // The test framework builds a new fixture for each test, so the class is registered again each
    // time, ahead of the open() call in the body.
    ControlsTest() { rt::registerClass<w_form_test>("w_form_test", "window"); }
};

TEST_F(ControlsTest, ControlsArrayKeepsCreationOrder) {
    auto w = open();
    std::vector<std::string> names;
    for (auto& c : w->controls()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"st_1", "sle_2", "sle_1", "em_1", "cb_ok", "uo_1", "rb_1", "rb_2",
                                               "gb_1", "rb_3", "rb_4"}));
    // sle_in_uo is absent from the list above because it belongs to uo_1, yet findControl() looks
    // inside user objects and ignores case.
    EXPECT_EQ(w->findControl("SLE_IN_UO"), w->sle_in_uo);
    EXPECT_EQ(w->sle_in_uo->window(), w.get());
}

TEST_F(ControlsTest, RadioButtonsGroupByParentAndGroupBox) {
    auto w = open();
    // A pointer to member names the radio without binding the table to one window. The expected
    // array holds the state of rb_1 to rb_4 after the click.
    struct Step {
        rt::RadioButton* w_form_test::*click;
        std::array<bool, 4> expected;
    };
    // The rows build on each other and must keep their order. rb_1 then rb_3 leaves both checked,
    // as they are in different groups; rb_2 then clears rb_1 but not rb_3, and rb_4 clears rb_3
    // but not rb_2.
    const Step steps[] = {
        {&w_form_test::rb_1, {true, false, false, false}},
        {&w_form_test::rb_3, {true, false, true, false}},
        {&w_form_test::rb_2, {false, true, true, false}},
        {&w_form_test::rb_4, {false, true, false, true}},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(rt::user::click(*((*w).*s.click)));
        std::array<bool, 4> got{w->rb_1->checked(), w->rb_2->checked(), w->rb_3->checked(), w->rb_4->checked()};
        EXPECT_EQ(got, s.expected) << ((*w).*s.click)->name();
    }
    // The script's Checked = true also unchecks the group, without a clicked event.
    watch(*w->rb_1, log, {"clicked"});
    // rb_2 is still checked from the third click. The watch starts after all the clicks, so the
    // log holds only what this call might raise.
    w->rb_1->setChecked(true);
    EXPECT_FALSE(w->rb_2->checked());
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlsTest, SynthesisedTabFollowsTabOrderAndWraps) {
    auto w = open();
    // The window opened with the focus on the first control in tab order.
    EXPECT_EQ(w->focusedControl(), w->sle_1);
    std::vector<std::string> seq;
    for (auto* c : w->tabSequence()) seq.push_back(c->name());
    EXPECT_EQ(seq, (std::vector<std::string>{"sle_1", "sle_2", "em_1", "sle_in_uo", "cb_ok"}));
    std::vector<std::string> visited;
    // Five presses for five stops: the fifth goes from cb_ok back to sle_1, which proves the wrap.
    // Shift+Tab from there then wraps the other way.
    for (int i = 0; i < 5; ++i) {
        rt::user::key(*w, rt::KeyTab);
        visited.push_back(w->focusedControl()->name());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"sle_2", "em_1", "sle_in_uo", "cb_ok", "sle_1"}));
    rt::user::key(*w, rt::KeyTab, rt::KeyFlagShift);
    EXPECT_EQ(w->focusedControl(), w->cb_ok);
    // Disabled and hidden controls are skipped.
    w->sle_2->setEnabled(false);
    // Hiding uo_1 also takes sle_in_uo out of the sequence, although the inner edit itself is not
    // touched.
    w->uo_1->setVisible(false);
    seq.clear();
    for (auto* c : w->tabSequence()) seq.push_back(c->name());
    EXPECT_EQ(seq, (std::vector<std::string>{"sle_1", "em_1", "cb_ok"}));
}

TEST_F(ControlsTest, EditEventsComeInTheirOrder) {
    auto w = open();
    for (auto* e : {w->sle_1, w->sle_2}) watch(*e, log, {"editchanged", "modified", "getfocus", "losefocus"});
    watch(*w->cb_ok, log, {"clicked"});
    rt::user::type(*w->sle_1, "abc");  // sle_1 has the focus already
    rt::user::type(*w->sle_1, "abcd");
    // modified waits until the field is left. It comes before losefocus, and the next field gets
    // its getfocus last, so a modified handler runs before the focus has moved on.
    rt::user::key(*w->sle_1, rt::KeyTab);
    rt::user::type(*w->sle_2, "x");
    rt::user::key(*w->sle_2, rt::KeyEnter);  // commits and presses the default button
    EXPECT_EQ(log, (std::vector<std::string>{"sle_1.editchanged", "sle_1.editchanged", "sle_1.modified",
                                             "sle_1.losefocus", "sle_2.getfocus", "sle_2.editchanged",
                                             "sle_2.modified", "cb_ok.clicked"}));
    // Leaving without a change raises no modified; a script change raises nothing.
    log.clear();
    // Enter pressed the default button without moving the focus, so it is sle_2 that loses it
    // here. Enter had already committed "x", hence no second modified.
    rt::user::click(*w->cb_ok);
    w->sle_1->setText("by script");
    EXPECT_EQ(log, (std::vector<std::string>{"sle_2.losefocus", "cb_ok.clicked"}));
    EXPECT_EQ(w->sle_1->text(), "by script");
}

TEST_F(ControlsTest, EditLimitPasswordAndDisplayOnly) {
    auto w = open();
    w->sle_1->setLimit(3);
    w->sle_1->setPassword(true);
    // The limit counts characters, not bytes: two Chinese characters and one digit fill the 3
    // places, though they take 7 bytes in UTF-8. The password setting does not alter what text()
    // returns.
    rt::user::type(*w->sle_1, "密码12345");
    EXPECT_EQ(w->sle_1->text(), "密码1");
    w->sle_2->setDisplayOnly(true);
    watch(*w->sle_2, log, {"editchanged"});
    // A display-only edit drops the typing without an editchanged. Disabling it goes further: the
    // click below reports that it was not delivered.
    rt::user::type(*w->sle_2, "no");
    EXPECT_EQ(w->sle_2->text(), "");
    EXPECT_TRUE(log.empty());
    w->sle_2->setEnabled(false);
    EXPECT_FALSE(rt::user::click(*w->sle_2));
}

TEST_F(ControlsTest, SelectTextCountsDoubleByteCharactersAsTwo) {
    auto w = open();
    // Positions start at 1 and each Chinese character takes two: the first covers 1-2, the second
    // 3-4, then A is 5, 1 is 6 and 2 is 7. So (5, 3) selects "A12" and (1, 2) selects exactly the
    // first character.
    w->sle_1->setText("餐台A12");
    EXPECT_EQ(w->sle_1->selectText(5, 3), 3);
    EXPECT_EQ(w->sle_1->selectedText(), "A12");
    w->sle_1->selectText(1, 2);
    EXPECT_EQ(w->sle_1->selectedText(), "餐");
    // Replaces the selection made just above, so the selectText(1, 2) call has to come first.
    w->sle_1->replaceText("包");
    EXPECT_EQ(w->sle_1->text(), "包台A12");
}

TEST_F(ControlsTest, EditMaskDisplaysAndValues) {
    struct Case {
        const char* mask;
        rt::Value value;
        const char* display;
    };
    // A # place without a digit shows nothing while a 0 place shows a zero, so zero is ".00" under
    // "#####.00" but "0.00" under "###,##0.00". A value set by script may be wider than its mask:
    // 123456.789 has six whole digits for five places and is shown whole, with only the decimals
    // rounded, to 123456.79. Typing such a number is refused, as a later test shows.
    const Case cases[] = {
        {"#####.00", rt::Value(rt::Decimal(0)), ".00"},
        {"#####.00", rt::Value(*rt::Decimal::parse("0.5")), ".50"},
        {"#####.00", rt::Value(*rt::Decimal::parse("-3")), "-3.00"},
        {"#####.00", rt::Value(*rt::Decimal::parse("123456.789")), "123456.79"},
        {"###,##0.00", rt::Value(*rt::Decimal::parse("1234567.5")), "1,234,567.50"},
        {"###,##0.00", rt::Value(rt::Decimal(0)), "0.00"},
        {"##########", rt::Value(*rt::Decimal::parse("88.6")), "89"},
        {"yyyy-mm-dd", rt::Value(rt::Date{2024, 3, 9}), "2024-03-09"},
        {"yyyy-mm-dd hh:mm:ss", rt::Value(rt::DateTime{{2024, 12, 31}, {23, 5, 7}}), "2024-12-31 23:05:07"},
        {"hh:mm", rt::Value(rt::Time{9, 30}), "09:30"},
        {"!!!!", rt::Value("ab1c"), "AB1C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        // A new control for each row, so no value or mask carries over from the row before.
        rt::EditMask em;
        em.setMask(c.mask);
        em.setValue(c.value);
        EXPECT_EQ(em.text(), c.display);
    }
    rt::EditMask money;
    money.setMask("#####.00");
    // Text handed over this way is reformatted at once: "12.3" becomes "12.30", with no need to
    // leave the field.
    money.setMaskedText("12.3");
    EXPECT_EQ(money.text(), "12.30");
    EXPECT_EQ(money.value(), rt::Value(*rt::Decimal::parse("12.30")));
    rt::EditMask date;
    date.setMask("yyyy-mm-dd");
    // The text fits the mask, but February has no day 30. value() turns null and getData() returns
    // -1, so a caller must test for this before using the date.
    date.setText("2024-02-30");
    EXPECT_TRUE(date.value().isNull());
    std::string data;
    EXPECT_EQ(date.getData(data), -1);
}

TEST_F(ControlsTest, EditMaskReformatsWhenTheUserLeaves) {
    auto w = open();
    watch(*w->em_1, log, {"modified"});
    // The letter is dropped while typing, but the missing cent is not filled in yet: "8.5" becomes
    // "8.50" only when Tab leaves the field. The user can thus go on typing without the text being
    // rewritten under the caret.
    rt::user::type(*w->em_1, "8a.5");
    EXPECT_EQ(w->em_1->text(), "8.5");
    rt::user::key(*w->em_1, rt::KeyTab);
    EXPECT_EQ(w->em_1->text(), "8.50");
    EXPECT_EQ(log, std::vector<std::string>{"em_1.modified"});
}

TEST_F(ControlsTest, EditMaskKeepsOnlyWhatItsMaskTakesFromTyping) {
    struct Case {
        const char* mask;
        const char* typed;
        const char* kept;
    };
    // fitTyped() works through the characters in order and does not check ranges. In "9x30" the x
    // is dropped, 9 and 3 fill the hour, the colon is put in and 0 starts the minutes, giving
    // "93:0". In "2024/0a3" the slash is refused, the hyphen goes in when 0 arrives, and the a is
    // dropped.
    const Case cases[] = {
        {"yyyy-mm-dd", "20240309", "2024-03-09"},    // separators put in as the digits pass them
        {"yyyy-mm-dd", "2024-03-09", "2024-03-09"},  // typed separators kept
        {"yyyy-mm-dd", "2024/0a3", "2024-03"},       // a wrong separator and a letter refused
        {"yyyy-mm-dd", "2024-03-091", "2024-03-09"}, // nothing past the mask
        {"yyyy-mm-dd hh:mm:ss", "202701051800", "2027-01-05 18:00"},
        {"hh:mm", "9x30", "93:0"},
        {"###,##0.00", "1a2,345.6b", "12,345.6"},
        {"!!!!", "ab1c", "AB1C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " / " + c.typed);
        rt::EditMask em;
        em.setMask(c.mask);
        EXPECT_EQ(em.fitTyped(c.typed), c.kept);
    }
    auto w = open();
    w->em_1->setMask("yyyy-mm-dd");
    // The same rules reached through the user's typing in a window, not by a direct call.
    rt::user::type(*w->em_1, "2024x0309");
    EXPECT_EQ(w->em_1->text(), "2024-03-09");

    // A number the mask cannot hold is refused whole, with a message; never cut to another number.
    const Case refused[] = {
        {"#####", "123456", "12345"},          // a sixth digit
        {"#####", "12.5", "12"},               // no fraction without a point in the mask
        {"#####.00", "123.456", "123.45"},     // a third decimal
        {"###,##0.00", "1,234,567", "123,456"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.mask) + " / " + c.typed);
        w->em_1->setMask(c.mask);
        // Empties the field, so the text kept from the previous row, which belongs to another
        // mask, cannot affect this one.
        w->em_1->setText("");
        // In these rows the third column is typed first and must fit the mask. It is then the text
        // that has to survive the refused typing: with "#####", "12345" stays when "123456" is
        // tried.
        rt::user::type(*w->em_1, c.kept);
        EXPECT_EQ(w->em_1->text(), c.kept);
        const size_t before = driver.messages().size();
        // The reply is queued before the typing, as the message comes up during the type() call.
        // Counting the messages beforehand shows that each refusal brings exactly one.
        driver.answer(1);
        rt::user::type(*w->em_1, c.typed);
        EXPECT_EQ(w->em_1->text(), c.kept);
        ASSERT_EQ(driver.messages().size(), before + 1);
        EXPECT_EQ(driver.messages().back().title, "输入超出范围");
    }
}

// A key typed into an amount field, as the cash desk types an amount: "." to the cents, the cents typed
// over, a digit over the selected whole part or into a zero amount starting a new amount; every other key
// typed as usual.
TEST_F(ControlsTest, AnAmountTakesThePointAndItsCentsAsTyped) {
    // Positions are offsets from 0 into the text. Where a row has a selection, the caret stands at
    // its end; where it has none, selStart equals the caret.
    struct Case {
        const char* mask;
        const char* text;
        int selStart, selLength, caret;
        char key;
        const char* after;  // nullptr: typed as usual
        int caretAfter;
    };
    // Cents are typed over in place: in "100.00" a 5 at offset 4 gives "100.50" with the caret at
    // 5, a 7 there gives "100.57" with the caret at 6, and offset 6 has no digit left to replace.
    // The sign of "-69.50" survives because the selection starts after it, whereas a digit typed
    // after "-0.00" starts a new positive amount, "7.00".
    const Case cases[] = {
        {"#####.00", "100.00", 3, 0, 3, '.', "100.00", 4},    // the point goes to the cents
        {"#####.00", "100.00", 1, 0, 1, '.', "100.00", 4},    // from anywhere in the whole part
        {"#####.00", "100.00", 0, 2, 2, '.', "100.00", 4},    // a selection short of the point is left
        {"#####.00", "100.00", 2, 3, 5, '.', nullptr, 0},     // the point selected is typed over
        {"#####.00", "100", 3, 0, 3, '.', nullptr, 0},        // no point yet: it is typed
        {"#####.00", "100.00", 4, 0, 4, '5', "100.50", 5},    // full cents are typed over
        {"#####.00", "100.50", 5, 0, 5, '7', "100.57", 6},
        {"#####.00", "100.57", 6, 0, 6, '1', nullptr, 0},     // past the cents: refused by the mask
        {"#####.00", "100.5", 5, 0, 5, '7', nullptr, 0},      // cents not full: typed
        {"#####.00", "100.00", 2, 0, 2, '7', nullptr, 0},     // in the whole part: typed
        {"#####.00", "69.50", 0, 2, 2, '1', "1.00", 1},       // over the selected whole part: a new amount
        {"#####.00", "-69.50", 1, 2, 3, '1', "-1.00", 2},
        {"#####.00", "69.50", 1, 1, 2, '1', nullptr, 0},      // part of the whole part: typed over as usual
        {"#####.00", "69.50", 0, 5, 5, '1', nullptr, 0},      // everything selected: typed over as usual
        {"#####.00", "69.50", 0, 2, 2, 'a', nullptr, 0},      // not a digit
        {"#####.00", "0.00", 4, 0, 4, '1', "1.00", 1},         // a zero amount: clicked after, a new amount
        {"##############.00", "0.00", 0, 0, 0, '1', "1.00", 1},  // or before it
        {"#####.00", "-0.00", 5, 0, 5, '7', "7.00", 1},
        {"#####.00", "0.00", 2, 0, 2, '5', "0.50", 3},         // into its cents: cents
        {"#####.00", "0.00", 4, 0, 4, 'a', nullptr, 0},        // not a digit
        {"#####.00", "10.00", 5, 0, 5, '1', nullptr, 0},       // an amount: past the cents is refused
        {"#####.00", ".00", 3, 0, 3, '1', nullptr, 0},         // no whole part to start from: as typed
        {"#####", "100", 3, 0, 3, '.', nullptr, 0},           // no cents in the mask
        {"yyyy-mm-dd", "2024-03.09", 4, 0, 4, '.', nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.text + " " + c.key + " at " + std::to_string(c.caret));
        // An empty result does not mean the key is refused. It means the amount rule has no say,
        // and the caller should type the key the usual way, where the mask may still refuse it.
        const auto r = rt::amountKey(c.mask, c.text, c.selStart, c.selLength, c.caret, c.key);
        if (!c.after) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->text, c.after);
        EXPECT_EQ(r->caret, c.caretAfter);
    }
    // Every field that takes an amount has the rule: a decimal edit mask and a number edit alike.
    rt::EditMask em;
    em.setMask("#####.00");
    // The mask comes back only for fields that hold a number. A date mask and a plain line edit
    // give none, which is how the amount rule is kept away from them.
    EXPECT_EQ(rt::numberMaskOf(em), "#####.00");
    em.setMask("yyyy-mm-dd");
    EXPECT_EQ(rt::numberMaskOf(em), "");
    rt::NumberEdit ne("####.00");
    EXPECT_EQ(rt::numberMaskOf(ne), "####.00");
    rt::SingleLineEdit plain;
    EXPECT_EQ(rt::numberMaskOf(plain), "");
}

// An amount typed key by key reads as the amount typed, whichever way the field was typed into: empty, all
// of it selected, its whole part selected, the caret before or after it, or pasted. The line edit's own
// typing is a key replacing the selection or going in at the caret, kept as the mask's rules keep it; the
// field shows its places once left. ("0.5" read 5.00 after "0.": the next digit started a new amount.)
TEST_F(ControlsTest, AnAmountReadsAsTypedWhicheverWayItIsTyped) {
    // The state of the field before the first key: its text, the selection and the caret. With
    // paste set, the amount goes in as one piece and amountKey() is not asked.
    struct Way {
        const char* name;
        const char* text;
        int selStart, selLength, caret;
        bool paste;
    };
    const Way ways[] = {
        {"empty", "", 0, 0, 0, false},
        {"all selected", "0.00", 0, 4, 4, false},
        {"all of an amount selected", "69.50", 0, 5, 5, false},
        {"whole part selected", "0.00", 0, 1, 1, false},
        {"whole part of an amount selected", "69.50", 0, 2, 2, false},
        {"caret after a zero", "0.00", 4, 0, 4, false},
        {"caret before a zero", "0.00", 0, 0, 0, false},
        {"pasted over all", "69.50", 0, 5, 5, true},
        {"pasted into an empty field", "", 0, 0, 0, true},
    };
    struct Amount {
        const char* typed;
        const char* value;
    };
    const Amount amounts[] = {{"0.5", "0.5"},   {"0.05", "0.05"}, {"0.06", "0.06"}, {"5", "5"},
                              {"12.5", "12.5"}, {"120", "120"},   {"0.50", "0.5"},  {"100.06", "100.06"}};
    // Three masks, nine ways and eight amounts make 216 runs. The masks differ only in how many
    // whole digits they allow, which must not change how an amount reads.
    for (const char* mask : {"#########0.00", "####0.00", "###############0.00"})
        for (const Way& w : ways)
            for (const Amount& a : amounts) {
                SCOPED_TRACE(std::string(mask) + ", " + w.name + ": " + a.typed);
                std::string text = w.text;
                int selStart = w.selStart, selLength = w.selLength, caret = w.caret;
                // Stands in for the edit's own typing and changes text, caret and selLength of the
                // current run. With no selection, selLength is 0 and replace() simply inserts at
                // the caret. If fitNumberTyped() gives back the old text the key counts as refused
                // and the caret stays put; otherwise it moves past what was typed. The selection
                // is gone either way.
                auto typeAt = [&](std::string_view s) {
                    const int from = selLength > 0 ? selStart : caret;
                    std::string t = text;
                    t.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(selLength), s);
                    const std::string kept = rt::fitNumberTyped(mask, t, text);
                    if (kept != text) caret = from + static_cast<int>(s.size());
                    text = kept;
                    selLength = 0;
                };
                if (w.paste) {
                    typeAt(a.typed);
                } else {
                    for (const char* k = a.typed; *k; ++k) {
                        // The amount rule is asked first and plain typing is the fallback. For
                        // "0.5" with the whole part of "0.00" selected, 0 starts a new amount,
                        // "0.00" with the caret at 1; the point moves the caret to 2; and 5 goes
                        // over the first cent, giving "0.50". Plain typing alone would put a
                        // second point into the text.
                        if (const auto r = rt::amountKey(mask, text, selStart, selLength, caret, *k)) {
                            text = r->text;
                            caret = r->caret;
                            selLength = 0;
                        } else {
                            typeAt(std::string(1, *k));
                        }
                    }
                }
                // The text may be "0.5" or "0.50" depending on the way it was typed, so the
                // comparison is made on the number and not on the string.
                const rt::Value v = rt::numberOfText(text);
                ASSERT_FALSE(v.isNull()) << text;
                EXPECT_EQ(v.toDecimal(), *rt::Decimal::parse(a.value)) << text;
                rt::EditMask shown;
                shown.setMask(mask, rt::EditMask::MaskType::Decimal);
                // Formatting, as happens when the field is left, removes the remaining difference:
                // "5" shows as "5.00" under each of the three masks.
                EXPECT_EQ(shown.format(v), rt::formatDecimal(*rt::Decimal::parse(a.value), "0.00"));
            }
}

TEST_F(ControlsTest, DropDownListItems) {
    rt::DropDownListBox dd;
    dd.setName("ddlb_1");
    // addItem() returns the position of the new item, counted from 1.
    EXPECT_EQ(dd.addItem("全部"), 1);
    EXPECT_EQ(dd.addItem("大厅"), 2);
    EXPECT_EQ(dd.addItem("包厢"), 3);
    // The start of an item is enough for a match. The second argument is the position after which
    // the search begins, so starting at 2 passes over the match at 2, and the search does not go
    // round to the top.
    EXPECT_EQ(dd.findItem("大"), 2);
    EXPECT_EQ(dd.findItem("大", 2), -1);
    EXPECT_EQ(dd.findItem("无"), -1);
    EXPECT_EQ(dd.selectItem("包厢"), 3);
    EXPECT_EQ(dd.text(), "包厢");
    // A text that is not in the list returns 0 and leaves the earlier selection alone.
    EXPECT_EQ(dd.selectItem("不存在"), 0);
    EXPECT_EQ(dd.selectedIndex(), 3);
    // Returns how many items are left. The selected index drops from 3 to 2, so the selection
    // stays on the same item as the list closes up.
    EXPECT_EQ(dd.deleteItem(1), 2);
    EXPECT_EQ(dd.selectedIndex(), 2);
    EXPECT_EQ(dd.deleteItem(9), -1);
    dd.reset();
    EXPECT_EQ(dd.totalItems(), 0);
    EXPECT_EQ(dd.text(), "");
    dd.setSorted(true);
    for (const char* s : {"c", "a", "b"}) dd.addItem(s);
    EXPECT_EQ(dd.items(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ControlsTest, UserSelectionRaisesSelectionChanged) {
    auto w = open();
    auto* dd = w->add<rt::DropDownListBox>("ddlb_1");
    dd->setTabOrder(60);
    dd->addItem("可供");
    dd->addItem("占用");
    long seen = 0;
    dd->on("selectionchanged", [&](EventArgs& e) {
        seen = static_cast<long>(e.argLong(0));
        return 0L;
    });
    dd->selectItem(1);  // script: no event
    EXPECT_EQ(seen, 0);
    // The user's choice raises the event with the new position as its first argument, unlike the
    // selectItem() call above.
    rt::user::select(*dd, 2);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(dd->text(), "占用");
}

TEST_F(ControlsTest, CheckBoxCyclesThroughTheThirdState) {
    rt::CheckBox cb;
    cb.userClick();
    EXPECT_TRUE(cb.checked());
    cb.userClick();
    EXPECT_FALSE(cb.checked());
    // Set while the box is unchecked. From here the cycle is checked, third state, unchecked, and
    // in the third state checked() is false, so a caller must ask thirdState() to tell it from
    // unchecked.
    cb.setThreeState(true);
    cb.userClick();
    cb.userClick();
    EXPECT_TRUE(cb.thirdState());
    EXPECT_FALSE(cb.checked());
    cb.userClick();
    EXPECT_FALSE(cb.thirdState());
    EXPECT_FALSE(cb.checked());
}

TEST_F(ControlsTest, TabSelectionEventsAndRefusal) {
    auto w = open();
    auto* tab = w->add<rt::Tab>("tab_1");
    auto* p1 = tab->addPage("tabpage_1", "基本");
    auto* p2 = tab->addPage("tabpage_2", "明细");
    auto* inner = p2->add<rt::SingleLineEdit>("sle_page2");
    inner->setTabOrder(10);
    p1->add<rt::SingleLineEdit>("sle_page1")->setTabOrder(10);
    EXPECT_EQ(tab->selectedTab(), 1);
    EXPECT_EQ(w->findControl("sle_page2"), inner);
    std::vector<std::string> seq;
    for (auto* c : w->tabSequence()) seq.push_back(c->name());
    // Only the selected page takes part in the tab sequence, although findControl() reaches
    // controls on every page.
    EXPECT_NE(std::find(seq.begin(), seq.end(), "sle_page1"), seq.end());
    EXPECT_EQ(std::find(seq.begin(), seq.end(), "sle_page2"), seq.end());
    bool refuse = true;
    // Reads refuse by reference, so the test can lift the refusal later without a new handler.
    // Returning 1 vetoes the change: selectTab() gives -1 and the page stays.
    tab->on("selectionchanging", [&](EventArgs&) { return refuse ? 1L : 0L; });
    tab->on("selectionchanged", [&](EventArgs& e) {
        log.push_back(e.argString(0) + "->" + e.argString(1));
        return 0L;
    });
    EXPECT_EQ(tab->selectTab(2), -1);
    EXPECT_EQ(tab->selectedTab(), 1);
    refuse = false;
    EXPECT_EQ(tab->selectTab("TABPAGE_2"), 1);
    // There are only two pages, so 3 fails with -1 and raises no selectionchanged; the log keeps
    // the single entry from the change by name.
    EXPECT_EQ(tab->selectTab(3), -1);
    EXPECT_EQ(log, std::vector<std::string>{"1->2"});
    // Showing a page lets its controls take the focus but does not give it to them.
    EXPECT_FALSE(inner->hasFocus());
    EXPECT_TRUE(inner->acceptsFocus());
    EXPECT_EQ(tab->page(1), p1);
}

TEST_F(ControlsTest, ScriptChangesNotifyTheRenderer) {
    struct Recorder : rt::Renderer {
        std::vector<std::string> changes;
        void propertyChanged(rt::Object& o, rt::PropertyName p) override {
            changes.push_back(o.name() + "." + std::string(p.text()));
        }
    } rec;
    application.setRenderer(&rec);
    auto w = open();
    // Opening the window reports changes of its own; they are thrown away so that only the calls
    // below are compared.
    rec.changes.clear();
    w->sle_1->setText("x");
    w->sle_1->setText("x");  // no change, no notice
    w->cb_ok->setEnabled(false);
    w->setTitle("标题");
    EXPECT_EQ(rec.changes, (std::vector<std::string>{"sle_1.Text", "cb_ok.Enabled", "w_form_test.Title"}));
    // The recorder lives on this function's stack, so the application must let go of it before the
    // test returns. The check above uses EXPECT, which carries on after a failure, so this line
    // still runs.
    application.setRenderer(nullptr);
}

TEST_F(ControlsTest, KeyEventsAndKeyDown) {
    auto w = open();
    bool f9Down = false;
    w->on("key", [&](EventArgs& e) {
        log.push_back("window key " + e.argString(0));
        // Has to be read inside the handler: the key counts as down only while its event is being
        // handled, as the check after the call shows.
        f9Down = rt::keyDown(rt::KeyF9);
        return 0L;
    });
    w->sle_1->on("key", [&](EventArgs& e) {
        log.push_back("sle key " + e.argString(0));
        return e.argLong(0) == rt::KeyF3 ? 1L : 0L;  // consumes F3
    });
    rt::user::key(*w->sle_1, rt::KeyF9);
    // The edit gets the key first and the window after it. The edit returns 1 for F3, which ends
    // the journey, so 114 appears once while F9 (120) appears for both.
    rt::user::key(*w->sle_1, rt::KeyF3);
    EXPECT_TRUE(f9Down);
    EXPECT_FALSE(rt::keyDown(rt::KeyF9));
    EXPECT_EQ(log, (std::vector<std::string>{"sle key 120", "window key 120", "sle key 114"}));
    EXPECT_EQ(rt::keyByName("F9"), rt::KeyF9);
    EXPECT_EQ(rt::keyByName("enter"), rt::KeyEnter);
    EXPECT_EQ(rt::keyByName("nonsense"), rt::KeyNone);
}

}  // namespace

namespace {

// Cases for single controls that need no form of their own; those that want a window open the
// plain "window" class and add to it.
class SmallControlsTest : public coretest::CoreTest {};

TEST_F(SmallControlsTest, ListBoxSingleAndMultipleSelection) {
    rt::ListBox lb;
    for (const char* s : {"现金", "签单", "挂帐"}) lb.addItem(s);
    lb.setState(2, true);
    EXPECT_EQ(lb.selectedIndexes(), std::vector<int>{2});
    lb.setState(3, true);
    EXPECT_EQ(lb.selectedIndexes(), std::vector<int>{3});  // single selection moves
    // From here a new selection adds to the others where before it replaced them: 1 and 3 are now
    // selected together.
    lb.setMultiSelect(true);
    lb.setState(1, true);
    lb.setState(3, true);
    EXPECT_EQ(lb.selectedIndexes(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(lb.state(3));
    lb.setState(1, false);
    EXPECT_EQ(lb.selectedIndexes(), std::vector<int>{3});
    EXPECT_EQ(lb.setState(4, true), -1);
}

TEST_F(SmallControlsTest, MultiLineEditTakesEnterAsANewLine) {
    auto w = rt::open("window");
    auto* mle = w->add<rt::MultiLineEdit>("mle_1");
    mle->setTabOrder(10);
    auto* cb = w->add<rt::CommandButton>("cb_ok");
    cb->setDefault(true);
    cb->on("clicked", [this](rt::EventArgs&) {
        log.push_back("default");
        return 0L;
    });
    mle->on("modified", [this](rt::EventArgs&) {
        log.push_back("modified");
        return 0L;
    });
    rt::user::type(*mle, "第一行\r\n第二行");
    // The default button is not pressed and nothing is committed, because the edit keeps Enter for
    // itself. modified comes only when Tab leaves the field.
    rt::user::key(*mle, rt::KeyEnter);
    EXPECT_TRUE(log.empty());
    rt::user::key(*mle, rt::KeyTab);
    EXPECT_EQ(log, std::vector<std::string>{"modified"});
}

TEST_F(SmallControlsTest, DatePickerAndScrollBar) {
    auto w = rt::open("window");
    auto* dp = w->add<rt::DatePicker>("dp_1");
    auto* vsb = w->add<rt::VScrollBar>("vsb_1");
    dp->on("valuechanged", [this](rt::EventArgs&) {
        log.push_back("valuechanged");
        return 0L;
    });
    vsb->on("moved", [this](rt::EventArgs& e) {
        log.push_back("moved " + e.argString(0));
        return 0L;
    });
    rt::DateTime v{{2024, 5, 1}, {12, 0, 0}};
    dp->setValue(v);  // script: no event
    rt::user::setDate(*dp, rt::DateTime{{2024, 5, 2}, {12, 0, 0}});
    EXPECT_EQ(dp->value().date.day, 2);
    vsb->setMaxPosition(50);
    // Positions are held within the range: 80 is cut to the maximum of 50. No moved event follows,
    // as this is a script change.
    vsb->setPosition(80);
    EXPECT_EQ(vsb->position(), 50);
    // The -5 is a target and not a step, since a step from 50 would give 45. It is raised to 0
    // before the event, so the handler sees "0".
    rt::user::scroll(*vsb, "moved", -5);
    EXPECT_EQ(vsb->position(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"valuechanged", "moved 0"}));
}

TEST_F(SmallControlsTest, UserResizeRaisesResizeWithTheNewSize) {
    auto w = rt::open("window");
    w->on("resize", [this](rt::EventArgs& e) {
        log.push_back(e.argString(0) + " " + e.argString(1) + "x" + e.argString(2));
        return 0L;
    });
    rt::user::resizeWindow(*w, 2000, 1500);
    // The first argument tells the kinds of resize apart, 0 for a plain one and 1 for maximizing.
    // The size stays at 2000x1500 here, so only that argument differs between the two entries.
    rt::user::setWindowState(*w, rt::WindowState::Maximized);
    EXPECT_EQ(w->width(), 2000);
    EXPECT_EQ(log, (std::vector<std::string>{"0 2000x1500", "1 2000x1500"}));
}

}  // namespace

namespace {

class ButtonKeysTest : public coretest::CoreTest {
protected:
    // Registers the form itself because this fixture does not derive from ControlsTest.
    ButtonKeysTest() { rt::registerClass<w_form_test>("w_form_test", "window"); }
};

TEST_F(ButtonKeysTest, EnterOnAFocusedButtonPressesThatButton) {
    auto w = rt::open<w_form_test>("w_form_test");
    auto* cb_other = w->add<rt::CommandButton>("cb_other");
    cb_other->setTabOrder(60);
    auto* cbx = w->add<rt::CheckBox>("cbx_1");
    cbx->setTabOrder(70);
    // The list type is spelled out because the three pointers have different types, and a bare
    // braced list would not deduce a common one.
    for (rt::Control* c : std::initializer_list<rt::Control*>{w->cb_ok, cb_other, cbx})
        watch(*c, log, {"clicked"});
    // cb_ok is the default button, but a focused button takes Enter for itself, just as it takes
    // Space.
    rt::user::key(*cb_other, rt::KeyEnter);
    rt::user::key(*cb_other, rt::KeySpace);
    rt::user::key(*cbx, rt::KeySpace);
    rt::user::key(*cbx, rt::KeyEnter);  // a check box leaves Enter to the default button
    EXPECT_EQ(log, (std::vector<std::string>{"cb_other.clicked", "cb_other.clicked", "cbx_1.clicked",
                                             "cb_ok.clicked"}));
    // Space toggled the box once. Had Enter toggled it as well, it would be unchecked again.
    EXPECT_TRUE(cbx->checked());
}

}  // namespace
