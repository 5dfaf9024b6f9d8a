// The meanings of the figures a user types: their bounds and places, the field that refuses to be left
// with a figure its meaning does not take, and the grid column that refuses it as its validation.
#include "corefun/figure_meanings.h"

#include "runtime/core/number_edit.h"
#include "runtime/core/user.h"
#include "runtime/core/user_keys.h"
#include "runtime/dw/controls.h"
#include "tests/corefun/cf_fixture.h"

namespace {

using corefun::Figure;

TEST(FigureMeanings, BoundsPlacesAndWholeNumbers) {
    struct Case {
        Figure figure;
        const char* typed;
        bool refused;
    } cases[] = {
        {Figure::Count, "0", false},          {Figure::Count, "99999", false},     {Figure::Count, "-7", true},
        {Figure::Count, "100000", true},      {Figure::Count, "2.5", true},        {Figure::Seats, "10000", true},
        {Figure::Money, "0", false},          {Figure::Money, "99999.99", false},  {Figure::Money, "-100", true},
        {Figure::Money, "100000", true},      {Figure::Money, "12.345", true},     {Figure::Money, "1,000", false},
        {Figure::Quantity, "0", true},        {Figure::Quantity, "0.01", false},   {Figure::Quantity, "0.005", true},
        {Figure::Quantity, "99999999999999", true},                                {Figure::GiftStock, "2.5", true},
        {Figure::GiftStock, "-5", true},      {Figure::GiftStock, "5", false},     {Figure::Fraction, "1.5", true},
        {Figure::Fraction, "0.9500", false},  {Figure::Fraction, "0.00001", true}, {Figure::Percent, "150", true},
        {Figure::Percent, "95.5", false},     {Figure::Points, "-50", true},       {Figure::Points, "9999999999999999", true},
        {Figure::GoodsPoints, "0", true},     {Figure::ServiceUnits, "-1", true},   {Figure::ServiceUnits, "1440", false},
        {Figure::ServiceUnits, "99999", true}, {Figure::RefreshSeconds, "0", true}, {Figure::RefreshSeconds, "-5", true},
        {Figure::RefreshSeconds, "32767", false}, {Figure::CancelMinutes, "0", false},
        // Nothing typed passes (a field that must be filled says so itself); a text that is no number does not.
        {Figure::Money, "", false},           {Figure::Money, " ", false},         {Figure::Money, "1-2", true},
        {Figure::CancelMinutes, "abc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.figure)) + " " + c.typed);
        const std::string refused = corefun::typedFigureRefusal(c.figure, c.typed, "字段");
        EXPECT_EQ(!refused.empty(), c.refused) << refused;
        if (c.refused) EXPECT_EQ(refused, corefun::refusalText(c.figure, "字段"));
    }
    // Each meaning names the field it refuses, and the table holds them in their order.
    for (int i = 0; i <= static_cast<int>(Figure::CancelMinutes); ++i) {
        const Figure f = static_cast<Figure>(i);
        EXPECT_EQ(corefun::ruleOf(f).figure, f);
        EXPECT_EQ(corefun::refusalText(f, "包厢费").rfind("包厢费", 0), 0u);
    }
}

const char* kLines = R"DW(release 9;
datawindow(units=0 timer_interval=0 color=1073741824 processing=1 )
header(height=76 color="536870912" )
summary(height=0 color="536870912" )
footer(height=0 color="536870912" )
detail(height=84 color="536870912" )
table(column=(type=decimal(2) updatewhereclause=yes name=jia dbname="jia" )
 column=(type=decimal(2) updatewhereclause=yes name=shu dbname="shu" )
 retrieve="select 1.5 as jia, 2 as shu" )
text(band=header alignment="2" text="单价" border="0" color="0" x="9" y="8" height="64" width="280" name=jia_t )
column(band=detail id=1 alignment="1" tabsequence=10 border="0" color="33554432" x="9" y="4" height="72" width="280" name=jia )
column(band=detail id=2 alignment="1" tabsequence=20 border="0" color="33554432" x="300" y="4" height="72" width="280" name=shu )
)DW";

class FigureFieldsTest : public cftest::ProgramTest {
protected:
    void SetUp() override {
        window = application.openObject(std::make_shared<rt::Window>());
        ASSERT_TRUE(window.isValid());
        fee = window->add<rt::EditMask>("em_1");
        fee->setMask("####0.00", rt::EditMask::MaskType::Decimal);
        guests = window->add<rt::EditMask>("em_2");
        guests->setMask("#####", rt::EditMask::MaskType::Numeric);
        ok = window->add<rt::CommandButton>("cb_ok");
        dw = window->add<rt::dw::DataWindow>("dw_1");
        std::string error;
        ASSERT_EQ(dw->Create(kLines, &error), 1) << error;
        corefun::giveMeaning(*fee, Figure::Money, "包厢费");
        corefun::giveMeaning(*guests, Figure::Count, "宾客人数");
        corefun::giveMeaning(*dw, "jia", Figure::Money, "单价");
        corefun::giveMeaning(*dw, "shu", Figure::Quantity, "数量");
    }
    size_t messages() const { return driver.messages().size(); }
    std::string lastText() const { return driver.messages().empty() ? "" : driver.messages().back().text; }

    rt::Ref<rt::Window> window;
    rt::EditMask* fee = nullptr;
    rt::EditMask* guests = nullptr;
    rt::CommandButton* ok = nullptr;
    rt::dw::DataWindow* dw = nullptr;
};

TEST_F(FigureFieldsTest, AFieldIsLeftOnlyWithAFigureItsMeaningTakes) {
    rt::user::type(*fee, "-100");
    // Tab and Enter: refused, named, the focus and the text stay, no script hears "modified".
    long modified = 0;
    fee->on("modified", [&](rt::EventArgs&) { return ++modified, 0L; });
    for (int key : {rt::KeyTab, rt::KeyEnter}) {
        driver.answer("ok");
        rt::user::key(*fee, key);
        EXPECT_EQ(lastText(), "包厢费必须是0到99999.99之间的金额(最多两位小数)，请重新输入!");
        EXPECT_EQ(window->focusedControl(), fee);
        EXPECT_EQ(fee->text(), "-100");
    }
    EXPECT_EQ(modified, 0);
    // Another field neither takes the focus nor hears the click.
    long clicked = 0;
    guests->on("clicked", [&](rt::EventArgs&) { return ++clicked, 0L; });
    driver.answer("ok");
    rt::user::click(*guests);
    EXPECT_EQ(window->focusedControl(), fee);
    EXPECT_EQ(clicked, 0);
    // A button does (its script checks what it stores), and the save's check refuses it again.
    const size_t before = messages();
    rt::user::click(*ok);
    EXPECT_EQ(messages(), before);
    EXPECT_EQ(window->focusedControl(), ok);
    driver.answer("ok");
    EXPECT_FALSE(corefun::fieldsPass({guests, fee}));
    EXPECT_EQ(window->focusedControl(), fee);
    // A figure it takes lets the user go on.
    rt::user::type(*fee, "90");
    rt::user::key(*fee, rt::KeyTab);
    EXPECT_NE(window->focusedControl(), fee);
    EXPECT_TRUE(corefun::fieldsPass({fee, guests}));
    // A text the window set is checked at the save as well.
    guests->setText("-7");
    driver.answer("ok");
    EXPECT_FALSE(corefun::fieldsPass({fee, guests}));
    EXPECT_EQ(lastText(), "宾客人数必须是0到99999之间的整数，请重新输入!");
    EXPECT_EQ(window->focusedControl(), guests);
}

TEST_F(FigureFieldsTest, AFigureTheMaskCannotHoldIsKeptAsTypedAndRefusedByName) {
    // No box amid the typing (it would take the keys typed after it): the field keeps the figure as typed
    // and refuses it as it is left, naming the field.
    struct Case {
        rt::EditMask* field;
        const char* typed;
        const char* said;
    };
    const Case cases[] = {
        {guests, "3.5", "宾客人数必须是0到99999之间的整数，请重新输入!"},
        {guests, "123456", "宾客人数必须是0到99999之间的整数，请重新输入!"},
        {fee, "12.345", "包厢费必须是0到99999.99之间的金额(最多两位小数)，请重新输入!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t before = messages();
        rt::user::type(*c.field, c.typed);
        EXPECT_EQ(messages(), before);
        EXPECT_EQ(c.field->text(), c.typed);
        driver.answer("ok");
        rt::user::key(*c.field, rt::KeyTab);
        EXPECT_EQ(lastText(), c.said);
        EXPECT_EQ(window->focusedControl(), c.field);
        rt::user::type(*c.field, "1");
        rt::user::key(*c.field, rt::KeyTab);
    }
    // A mask narrower than its meaning: the mask's own bound, by name.
    auto* seats = window->add<rt::EditMask>("em_3");
    seats->setMask("###", rt::EditMask::MaskType::Numeric);
    corefun::giveMeaning(*seats, Figure::Count, "座位数");
    rt::user::type(*seats, "1200");
    driver.answer("ok");
    EXPECT_FALSE(corefun::fieldsPass({seats}));
    EXPECT_EQ(lastText(), "座位数只能输入最多 3 位整数。");
    rt::user::type(*seats, "120");
    rt::user::key(*seats, rt::KeyTab);
    // A field without a meaning still refuses the keystroke, and keeps what it had.
    auto* plain = window->add<rt::EditMask>("em_4");
    plain->setMask("#####", rt::EditMask::MaskType::Numeric);
    rt::user::type(*plain, "2");
    driver.answer("ok");
    rt::user::type(*plain, "2.");
    EXPECT_EQ(lastText(), "此栏只能输入最多 5 位整数。");
    EXPECT_EQ(plain->text(), "2");
}

TEST_F(FigureFieldsTest, AFieldWithABoundOfItsOwnIsLeftOnlyWithAFigureItTakes) {
    // A window's own rule (here: above zero), told in its own words as the field is left; the mask's bound
    // by the field's name; nothing typed passes (the window asks for it at its action).
    auto* amount = window->add<rt::NumberEdit>("sle_1", "#####.00");
    corefun::giveBound(*amount, "金额", [](const rt::Value& v) {
        return v.isNull() || v.toDecimal().sign() > 0 ? std::string() : std::string("金额必须大于零!");
    });
    struct Case {
        const char* typed;
        const char* said;  // "" when it is taken
    };
    const Case cases[] = {
        {"-1", "金额必须大于零!"}, {"0", "金额必须大于零!"}, {"12.345", "金额只能输入最多 5 位整数和 2 位小数。"},
        {"1,000", ""},           {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        rt::user::focus(*amount);
        rt::user::type(*amount, c.typed);
        const size_t before = messages();
        driver.answer("ok");
        rt::user::key(*amount, rt::KeyTab);
        if (*c.said) {
            EXPECT_EQ(lastText(), c.said);
            EXPECT_EQ(window->focusedControl(), amount);
            EXPECT_EQ(amount->text(), c.typed);
            driver.answer("ok");
            EXPECT_FALSE(corefun::fieldsPass({amount}));
        } else {
            EXPECT_EQ(messages(), before);
            EXPECT_NE(window->focusedControl(), amount);
            EXPECT_TRUE(corefun::fieldsPass({amount}));
        }
    }
}

TEST_F(FigureFieldsTest, AGridColumnRefusesWhatItsMeaningDoesNotTake) {
    dw->InsertRow(0);
    dw->SetRow(1);
    EXPECT_EQ(corefun::meaningOf(*dw, "jia"), Figure::Money);
    EXPECT_EQ(corefun::meaningOf(*dw, "shu"), Figure::Quantity);
    // Typing is judged without a word until the cell is left.
    dw->SetColumn("shu");
    EXPECT_FALSE(corefun::cellTextPasses(*dw, "0"));
    EXPECT_TRUE(corefun::cellTextPasses(*dw, "0.5"));
    EXPECT_EQ(messages(), 0u);
    dw->SetText("99999999999999");
    driver.answer("ok");
    EXPECT_EQ(dw->AcceptText(), -1);
    EXPECT_EQ(lastText(), "数量必须大于零且不超过99999.99(最多两位小数)，请重新输入!");
    EXPECT_TRUE(dw->GetItem(1, "shu").isNull());
    // The save's check finds a figure set past the validation and goes to its cell.
    dw->SetText("2");
    ASSERT_EQ(dw->AcceptText(), 1);
    dw->SetItem(1, "jia", rt::Value(rt::Decimal(-50)));
    driver.answer("ok");
    EXPECT_FALSE(corefun::gridPasses(*dw));
    EXPECT_EQ(lastText(), "单价必须是0到99999.99之间的金额(最多两位小数)，请重新输入!");
    EXPECT_EQ(dw->GetColumnName(), "jia");
    dw->SetItem(1, "jia", rt::Value(rt::Decimal(50)));
    EXPECT_TRUE(corefun::gridPasses(*dw));
    // A column without a meaning is no concern of it.
    EXPECT_FALSE(corefun::meaningOf(*dw, "nope").has_value());
}

}  // namespace
