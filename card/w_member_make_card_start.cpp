#include "card/w_member_make_card_start.h"

#include <filesystem>
#include <optional>

#include "card/card_account.h"
#include "card/card_definitions.h"
#include "card/entry_form.h"
#include "card/f_b_jf_setup.h"
#include "card/w_member_make_card_view.h"
#include "corefun/fail_unit.h"
#include "corefun/figure_meanings.h"
#include "corefun/globals.h"
#include "corefun/save_before_closing.h"
#include "corefun/window_utils.h"
#include "corefun/password_column.h"
#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/draw/image.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"
#include "runtime/sys/datetime.h"
#include "runtime/sys/format.h"
#include "runtime/sys/text.h"
#include "corefun/server_time.h"

namespace card {

namespace {

// Enter moves on like Tab while the column is below 24.
constexpr int kLastTabbedColumn = 23;

std::string textOf(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

// A card number safe as part of a file name: no separators, no control characters.
bool fitsFileName(const std::string& no) {
    for (unsigned char c : no)
        if (c < 0x20 || c == '/' || c == '\\' || c == 0x7F) return false;
    return no != "." && no != "..";
}

}  // namespace

w_member_make_card_start::w_member_make_card_start() : w_card_window(2600, 1650) {
    declareClass("w_member_make_card_start");
    registerCardDefinitions();
    setTitle("会员信息");
    setWindowType(rt::WindowType::Popup);
    sle_isdelpic = add<rt::SingleLineEdit>("sle_isdelpic");
    sle_isdelpic->setVisible(false);
    pb_1 = add<rt::PictureButton>("pb_1");
    pb_1->setText("推荐人...");
    pb_1->move(60, 1440);
    pb_1->resize(400, 110);
    cb_4 = add<rt::CommandButton>("cb_4");
    cb_4->setVisible(false);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("拍照");
    cb_1->move(500, 1440);
    cb_1->resize(350, 110);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(40, 240);
    dw_1->resize(2500, 1150);
    dw_1->SetDataObject(kMemberRecordDataObject);
    // The figures a card is issued with mean what points, uses and money spent mean (once issued they
    // change only through the card's own windows).
    corefun::giveMeaning(*dw_1, "卡积分", corefun::Figure::Points, "卡积分");
    corefun::giveMeaning(*dw_1, "使用次数", corefun::Figure::Count, "使用次数");
    corefun::giveMeaning(*dw_1, "累计消费金额", corefun::Figure::MoneyTotal, "累计消费金额");
    dw_print = add<rt::dw::DataWindow>("dw_print");
    dw_print->setVisible(false);
    cb_3 = add<rt::CommandButton>("cb_3");
    cb_3->setText("保存(F5)");
    cb_3->move(1700, 1440);
    cb_3->resize(380, 110);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->move(2130, 1440);
    cb_2->resize(380, 110);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(20, 220);
    gb_1->resize(2540, 1190);

    on("open", [this](rt::EventArgs&) {
        rt::sql::Transaction& tx = corefun::sqlca();
        is_card_no = rt::message().stringParm;
        issuing_ = is_card_no.empty();
        dw_1->SetTransObject(&tx);
        if (issuing_) {
            dw_1->Reset();
            // A new card shows the figures and switches the card record stores for it when none are typed.
            dw_1->Modify("卡余额.Initial=\"0\" 卡积分.Initial=\"0\" 累计消费金额.Initial=\"0\" 使用次数.Initial=\"0\" "
                         "限期使用.Initial=\"f\" 限次使用.Initial=\"f\"");
            const long row = dw_1->InsertRow(0);
            dw_1->SetColumn("会员卡号");
            st_3->setText("会员信息录入");
            dw_1->SetItem(row, "卡余额", rt::Value(rt::Decimal(0)));
            // The balance a card is issued with is its first deposit, money as one top-up moves it (once
            // issued it grows past that through the card's own windows, and the record's save leaves it be).
            corefun::giveMeaning(*dw_1, "卡余额", corefun::Figure::Money, "卡余额");
        } else {
            dw_1->Retrieve({rt::Value(is_card_no)});
            corefun::blankStoredPasswords(*dw_1, "卡密码");
            st_3->setText("会员信息修改");
            dw_1->Modify("卡余额.edit.displayonly   =true");
            dw_1->Modify("卡类型.edit.displayonly   =true");
            dw_1->Modify("卡积分.edit.displayonly   =true");
            dw_1->Modify("累计消费金额.edit.displayonly   =true");
            // A card's state changes in the state windows alone (挂失, 禁用, 退卡, 启用), under their one rule:
            // from the record a returned card came back into use and a lost one was lifted without its
            // password.
            dw_1->Modify("卡状态.edit.displayonly=true");
            // A new password needs the present one: the card's password change asks for it.
            dw_1->Modify("卡密码.edit.displayonly=true");
        }
        dw_1->setFocus();
        return 0L;
    });
    cb_3->on("clicked", [this](rt::EventArgs&) {
        save();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        closeAsking();
        return 0L;
    });
    pb_1->on("clicked", [](rt::EventArgs&) {
        rt::open("w_member_list");
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        takePhoto();
        return 0L;
    });
    dw_1->on("doubleclicked", [this](rt::EventArgs& a) {
        if (a.argString(3) == "会员照片") pickPhoto(a.argLong(2));
        return 0L;
    });
    entryFormKeys(*this, *dw_1, *cb_3, kLastTabbedColumn);
    corefun::saveBeforeClosing(*this, {[this] { return pending(); }, [this] { saveOnClosing(); }, "保存数据",
                                       "你是否要保存你所填写的数据？", rt::Icon::Question});
    // Closing in any way refreshes the member card list, when it is open.
    on("close", [](rt::EventArgs&) {
        retrieveMemberCardLists();
        return 0L;
    });
}

bool w_member_make_card_start::requiredFilled(bool all) {
    const long row = dw_1->GetRow() > 0 ? dw_1->GetRow() : 1;
    struct F {
        const char* column;
        const char* message;
    } fields[] = {{"会员卡号", "会员卡号不能为空，请填写<会员卡号>再登记!....."},
                  {"会员姓名", "会员姓名不能为空，请填写<会员姓名>再登记!....."},
                  {"卡类型", "卡类型不能为空，请填写<卡类型>再登记!....."},
                  {"卡状态", "卡状态不能为空，请填写<卡状态>再登记!....."}};
    int n = 0;
    for (const F& f : fields) {
        if (!all && n++ >= 2) break;
        if (textOf(dw_1->GetItem(row, f.column)).empty()) {
            rt::messageBox("提示", f.message);
            return false;
        }
    }
    return true;
}

bool w_member_make_card_start::changesPass(bool all) {
    if (!requiredFilled(all)) return false;
    if (!corefun::gridPasses(*dw_1)) return false;
    const long row = dw_1->GetRow() > 0 ? dw_1->GetRow() : 1;
    // A renumbered card keeps its records (the database carries them), but never onto another card's number.
    if (issuing_ || textOf(dw_1->GetItem(row, "会员卡号", rt::dw::Buffer::Primary, true)) != is_card_no) {
        if (!numberFits() || !numberIsNew()) return false;
    }
    // A password longer than any card password field takes could never be typed to use the card.
    if (corefun::rowWithLongPassword(*dw_1, "卡密码") > 0) {
        rt::messageBox("提示", corefun::passwordTooLong("卡密码"));
        dw_1->setFocus();
        dw_1->SetColumn("卡密码");
        return false;
    }
    // The balance a card is issued with is its first deposit: bounded as every top-up is.
    if (issuing_) {
        const rt::Value balance = dw_1->GetItem(row, "卡余额");
        const std::string refused = cardAmountRefusal(balance.isNull() ? rt::Decimal(0) : balance.toDecimal(), true);
        if (!refused.empty()) {
            rt::messageBox("提示", refused);
            dw_1->setFocus();
            dw_1->SetColumn("卡余额");
            return false;
        }
    }
    return true;
}

bool w_member_make_card_start::numberFits() {
    // Only a number the card windows take, by their own check: any other card could never be used. Without a
    // length set they take no number at all, so no card is issued then either.
    const std::optional<long long> length = requiredCardLength(corefun::sqlca());
    const long long places = rt::len(is_card_no);
    const std::string refused = cardNumberRefusal(length, is_card_no);
    if (places <= kCardNumberPlaces && refused.empty()) return true;
    const bool lengthSet = length && *length > 0;
    rt::messageBox("提示", places > kCardNumberPlaces   ? std::string(kCardNumberTooLong)
                           : !lengthSet                ? std::string(kCardLengthNotSet)
                           : refused == kCardNotDigits ? std::string(kCardNumberNotDigits)
                                                       : cardNumberLengthWrong(*length));
    dw_1->setFocus();
    dw_1->SetColumn("会员卡号");
    return false;
}

bool w_member_make_card_start::numberIsNew() {
    rt::Value count = rt::Value(0LL);
    corefun::sqlca().selectInto("select count(*) from member_card where \"会员卡号\" = ?", {&count},
                                {rt::Value(is_card_no)});
    if (!count.isNull() && count.toLong() >= 1) {
        rt::messageBox("提示", kCardNumberRepeated);
        dw_1->setFocus();
        return false;
    }
    return true;
}

int w_member_make_card_start::saveRecord() {
    rt::sql::Transaction& tx = corefun::sqlca();
    if (!corefun::hashPasswordColumn(*dw_1, "卡密码")) return -1;
    if (dw_1->RowCount() < 1) return dw_1->Update(true, false) == 1 ? 1 : -1;
    const long row = dw_1->GetRow() > 0 ? dw_1->GetRow() : 1;
    if (dw_1->Update(true, false) != 1) return -1;
    const std::string no = textOf(dw_1->GetItem(row, "会员卡号"));
    if (!issuing_) return 1;
    // A balance and points the card is issued with are its first deposit and points line: logged with it,
    // so the card's lines add up to what its record holds.
    const rt::Value balance = dw_1->GetItem(row, "卡余额");
    if (!balance.isNull() && !balance.toDecimal().isZero() && !logCardMoney(tx, kLogTopUp, no, balance.toDecimal()))
        return -1;
    const rt::Value points = dw_1->GetItem(row, "卡积分");
    if (!points.isNull() && !points.toDecimal().isZero() && !logCardPoints(tx, no, points.toDecimal(), kPointsIssued, no))
        return -1;
    return 1;
}

void w_member_make_card_start::save() {
    if (dw_1->AcceptText() != 1 || dw_1->RowCount() < 1) {
        if (dw_1->RowCount() < 1) rt::messageBox("提示", "会员卡号不能为空，请填写<会员卡号>再登记!.....");
        return;
    }
    const long row = dw_1->GetRow() > 0 ? dw_1->GetRow() : 1;
    is_card_no = textOf(dw_1->GetItem(row, "会员卡号"));
    if (!changesPass(issuing_)) return;
    rt::sql::Transaction& tx = corefun::sqlca();
    rt::sql::UnitOfWork unit(tx);
    bool ok = unit.ok();
    if (ok && issuing_) {
        if (dw_1->GetItem(row, "发卡日期").isNull()) dw_1->SetItem(row, "发卡日期", rt::Value(corefun::f_getdatetime()));
        f_b_jf_setup(rt::Value(std::string("select")));
        const rt::Decimal points = referralPoints(pointsGlobals());
        const std::string referrer = textOf(dw_1->GetItem(row, "推荐人"));
        // The award goes to the referrer's stored points with its line naming the new card; no such card
        // changes nothing.
        if (!points.isZero() && !referrer.empty()) ok = addCardPoints(tx, referrer, points, kPointsReferral, is_card_no);
    }
    if (ok) ok = saveRecord() == 1;
    if (ok) ok = unit.commit() == 0;
    if (!ok) {
        corefun::failUnitSaying(unit, "数据", kRecordNotSaved, rt::Icon::Information);
        return;
    }
    dw_1->ResetUpdate();
    // The photo just stored belongs to that member now: a later photo never deletes it.
    is_photo_flag.clear();
    sle_isdelpic->setText("");
    rt::messageBox("数据", kRecordSaved);
    if (issuing_) {
        dw_1->Reset();
        dw_1->InsertRow(0);
    }
}

void w_member_make_card_start::closeAsking() {
    askBlank_ = true;
    rt::close(*this);
    askBlank_ = false;
}

bool w_member_make_card_start::untouchedBlank() {
    if (!issuing_ || dw_1->RowCount() != 1 || dw_1->DeletedCount() != 0) return false;
    // The blank record of a new card holds only the balance the open set: nothing typed.
    const int balance = dw_1->columnNumber("卡余额");
    for (int c = 1; c <= dw_1->columnCount(); ++c)
        if (c != balance && dw_1->GetItemStatus(1, c) == rt::dw::RowStatus::DataModified) return false;
    return true;
}

bool w_member_make_card_start::pending() {
    dw_1->AcceptText();
    if (dw_1->ModifiedCount() + dw_1->DeletedCount() == 0) return false;
    // Its 关闭 asks even over a blank new record; the close box and Esc ask only when something was typed.
    return askBlank_ || !untouchedBlank();
}

void w_member_make_card_start::saveOnClosing() {
    const long row = dw_1->GetRow() > 0 ? dw_1->GetRow() : 1;
    is_card_no = dw_1->RowCount() > 0 ? textOf(dw_1->GetItem(row, "会员卡号")) : std::string();
    if (!changesPass(false)) return;
    rt::sql::UnitOfWork unit(corefun::sqlca());
    if (unit.ok() && saveRecord() == 1 && unit.commit() == 0) {
        dw_1->ResetUpdate();
        return;
    }
    // The entry stays for a correction instead of being lost with the window.
    corefun::failUnitSaying(unit, "错误！！！", "保存失败", rt::Icon::Information);
}

void w_member_make_card_start::takePhoto() {
    const std::string no = dw_1->RowCount() > 0 ? textOf(dw_1->GetItem(1, "会员卡号")) : std::string();
    if (no.empty() || !fitsFileName(no)) {
        rt::messageBox(title(), "请选择顾客 !!!");
        return;
    }
    if (!textOf(dw_1->GetItem(1, "会员照片")).empty()) {
        rt::messageBox(title(), "你已经选择有照片不用拍摄了 !!!");
        return;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    if (is_photo_flag == "f" && !sle_isdelpic->text().empty()) fs::remove(sle_isdelpic->text(), ec);
    // No camera on this workstation: the picture the camera would take is a file the operator chooses,
    // converted to a BMP under the photo's own name, as the camera would have written it.
    std::string source, name;
    if (rt::getFileOpenName("请选择图片路径", source, name, "bmp", "bmp Files (*.bmp),*.bmp,jpg Files (*.jpg),*.jpg,All Files (*.*), *.*") != 1)
        return;
    const fs::path folder = fs::current_path(ec) / kPhotoFolder;
    fs::create_directories(folder, ec);
    const rt::DateTime now = rt::DateTime::now();
    const fs::path target = folder / (no + "-" + rt::formatDateTime(now, "yymmdd-hhmmss") + ".bmp");
    const std::optional<rt::draw::Image> picture = rt::draw::Image::load(source);
    if (!picture) {
        rt::messageBox(title(), "照片保存失败：所选文件不是可读的图片", rt::Icon::StopSign);
        return;
    }
    if (!picture->writeBmp(target.string())) {
        rt::messageBox(title(), "照片保存失败：无法写入 " + target.string(), rt::Icon::StopSign);
        return;
    }
    sle_isdelpic->setText(target.string());
    dw_1->SetItem(1, "会员照片", rt::Value(target.string()));
    is_photo_flag = "f";
}

void w_member_make_card_start::pickPhoto(long row) {
    if (row < 1) return;
    std::string path, name;
    if (rt::getFileOpenName("请选择图片路径", path, name, "jpg",
                            "jpg Files (*.jpg),*.jpg,bmp Files (*.bmp),*.bmp,All Files (*.*), *.*") != 1)
        return;
    dw_1->SetItem(row, "会员照片", rt::Value(path));
}

}  // namespace card
