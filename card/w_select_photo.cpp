#include "card/w_select_photo.h"

#include <algorithm>
#include <filesystem>

#include "runtime/core/picked_files.h"
#include "runtime/core/system.h"
#include "runtime/sys/text.h"

namespace card {

namespace fs = std::filesystem;

std::string photoFolder() {
    std::error_code ec;
    return (fs::current_path(ec) / "photo").string();
}

search::pfc_button* w_select_photo::button(const char* name, const char* text, int y) {
    auto b = std::make_shared<search::pfc_button>();
    b->is_text = rt::Value(text);
    b->move(1800, y);
    b->resize(400, 110);
    auto* placed = static_cast<search::pfc_button*>(adopt(b, name));
    placed->triggerEvent("constructor");
    return placed;
}

w_select_photo::w_select_photo() {
    declareClass("w_select_photo");
    setTitle("选择照片");
    setWindowType(rt::WindowType::Response);
    setWidth(2300);
    setHeight(1500);
    uo_exit = button("uo_exit", "退出", 1250);
    uo_ok = button("uo_ok", "确定", 1100);
    uo_folder = button("uo_folder", "文件夹", 950);
    sle_directory = add<rt::SingleLineEdit>("sle_directory");
    sle_directory->setDisplayOnly(true);
    sle_directory->move(40, 40);
    sle_directory->resize(2160, 90);
    lb_pfile = add<rt::ListBox>("lb_pfile");
    lb_pfile->move(40, 160);
    lb_pfile->resize(700, 1220);
    p_photo = add<rt::Picture>("p_photo");
    p_photo->move(780, 160);
    p_photo->resize(980, 1220);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->move(20, 140);
    gb_1->resize(1760, 1260);

    on("open", [this](rt::EventArgs&) {
        is_parm = rt::message().stringParm;
        if (is_parm == "员照片") p_photo->setTag("男方");
        if (is_parm == "female") p_photo->setTag("女方");
        list(photoFolder());
        lb_pfile->setFocus();
        return 0L;
    });
    lb_pfile->on("selectionchanged", [this](rt::EventArgs& a) {
        selected(static_cast<int>(a.argLong(0)));
        return 0L;
    });
    uo_folder->on("clicked", [this](rt::EventArgs&) {
        chooseFolder();
        return 0L;
    });
    uo_ok->on("clicked", [this](rt::EventArgs&) {
        rt::closeWithReturn(*this, rt::Parm(is_file_name));
        return 0L;
    });
    uo_exit->on("clicked", [this](rt::EventArgs&) {
        rt::closeWithReturn(*this, rt::Parm(std::string()));
        return 0L;
    });
    // Esc leaves without a choice, as 退出 does (its owner-drawn button is no cancel button of its own).
    on("key", [this](rt::EventArgs& a) {
        if (a.argLong(0) != rt::KeyEscape) return 0L;
        uo_exit->triggerEvent("clicked");
        return 1L;
    });
}

void w_select_photo::list(const std::string& folder) {
    is_folder = folder;
    sle_directory->setText(rt::lower(folder));
    lb_pfile->reset();
    // The ordinary read-write files of the folder: no folders, no hidden files, no read-only files (no write
    // permission for the owner); nothing else is changed.
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        std::error_code fe;
        if (!e.is_regular_file(fe) || name.empty() || name[0] == '.') continue;
        const fs::file_status st = e.status(fe);
        if (fe || (st.permissions() & fs::perms::owner_write) == fs::perms::none) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) lb_pfile->addItem(n);
}

void w_select_photo::selected(int index) {
    if (index < 1) return;
    const std::string path = (fs::path(is_folder) / lb_pfile->item(index)).string();
    // Never a preview of the database's own files (reading one would drop this program's locks on it), nor
    // of what is no longer a plain file.
    if (rt::refuseReadSource(path)) return;
    is_file_name = lb_pfile->item(index);
    // The preview from the folder as it is spelt: a case-sensitive file system finds it.
    p_photo->setPictureName("");
    p_photo->setPictureName(path);
}

void w_select_photo::chooseFolder() {
    std::string folder = is_folder;
    if (rt::getFolder("请选择照片所在文件夹", folder) == 1 && !folder.empty()) list(folder);
    else list(is_folder);  // cancelled: the folder listed last again
}

}  // namespace card
