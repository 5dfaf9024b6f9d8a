// The photo picker: the files of one folder (the program directory's "photo" folder first, another through
// the folder dialog), the selected one previewed; OK answers its bare file name, exit the empty text. The
// process's current folder is never changed.
#pragma once

#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "search/pfc_button.h"

namespace card {

class w_select_photo : public rt::Window {
public:
    w_select_photo();

    search::pfc_button* uo_exit;
    search::pfc_button* uo_ok;
    search::pfc_button* uo_folder;
    rt::SingleLineEdit* sle_directory;  // the folder listed, in lower case
    rt::ListBox* lb_pfile;
    rt::Picture* p_photo;
    rt::GroupBox* gb_1;

    std::string is_parm;
    std::string is_file_name;
    std::string is_folder;  // the folder listed last, as it is spelt

    void list(const std::string& folder);
    void selected(int index);
    void chooseFolder();

private:
    search::pfc_button* button(const char* name, const char* text, int y);
};

// The folder photos are kept in: the program directory's "photo".
std::string photoFolder();

}  // namespace card
