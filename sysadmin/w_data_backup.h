// The file backup window: a target file of the kind "*.jyt" picked in a dialog (its folder shown apart);
// begin, enabled once a target was picked, writes the online backup there, tells the outcome and closes.
#pragma once

#include "runtime/core/controls.h"
#include "runtime/core/window.h"

namespace sysadmin {

class w_data_backup : public rt::Window {
public:
    w_data_backup();

    rt::StaticText* st_path;
    rt::StaticText* st_3;
    rt::StaticText* st_2;
    rt::MultiLineEdit* mle_1;
    rt::StaticText* st_1;
    rt::CommandButton* cb_3;      // browse
    rt::CommandButton* cb_exit;
    rt::CommandButton* cb_begin;
    rt::SingleLineEdit* sle_filename;
    rt::GroupBox* gb_1;
    rt::StaticText* st_b;

    void browse();
    void begin();
};

// The folder part of `path`: what stands before the first occurrence of `fileName` in it.
std::string folderBefore(const std::string& path, const std::string& fileName);

}  // namespace sysadmin
