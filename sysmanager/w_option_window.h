// The option windows of the set-up: one settings record edited in a few controls, saved by `cb_3` (F5)
// and closed by `cb_2` (Esc), under the set-up banner.
#pragma once

#include <string>

#include "corefun/save_before_closing.h"
#include "runtime/core/controls.h"
#include "sysadmin/w_setup_frame.h"

namespace sysmanager {

class w_option_window : public sysadmin::w_setup_frame {
public:
    rt::CommandButton* cb_3;  // save
    rt::CommandButton* cb_2;  // close

protected:
    explicit w_option_window(const std::string& title);
    // The save of the window: true when it wrote the settings shown.
    virtual bool save() = 0;

    // A control of the window at its place, one line high.
    template <class T>
    static T* place(rt::Window& w, const char* name, const char* text, int x, int y, int width) {
        auto* c = w.add<T>(name);
        if (text) c->setText(text);
        c->move(x, y);
        c->resize(width, 88);
        return c;
    }
    static std::string textOf(const rt::Value& v) { return v.isNull() ? std::string() : v.toString(); }

private:
    // Its own closes leave unsaved settings as they always have; a close from outside asks for them.
    corefun::ShownEntries entries_{*this, [this] { return save(); }};
};

}  // namespace sysmanager
