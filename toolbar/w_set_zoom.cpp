/*
 * Opens a dialog on a grid, copies that grid's definition, rows and view settings into a sample,
 * and writes the chosen settings back on confirmation. The open event must set the sample's
 * definition before sharing rows, then reads zoom, preview and rulers from the target. From then
 * on the handlers change only the sample and em_1, which holds the percentage that confirmation
 * reads. The target is held through a reference that is tested before use, because the grid can go
 * away while the dialog stays open.
 */
#include "toolbar/w_set_zoom.h"

#include "runtime/core/application.h"
#include "runtime/core/system.h"

namespace toolbar {

void gf_set_dw_zoom(rt::dw::DataWindow& dw) {
    // A sheet needs a frame to live in, so finding a window of this class is not enough; it must
    // also be a frame.
    if (rt::Window* frame = rt::app().findWindow("w_main"); frame && frame->isFrame())
        rt::openSheetWithParm("w_set_zoom", rt::Parm(&dw), *frame, 6, rt::ArrangeOpen::Original);
    else
        rt::openWithParm("w_set_zoom", rt::Parm(&dw));
}

w_set_zoom::w_set_zoom() {
    declareClass("w_set_zoom");
    setTitle("显示比例");
    setWidth(2100);
    setHeight(1500);

    cbx_2 = add<rt::CheckBox>("cbx_2");
    cbx_2->setText("显示标尺");
    cbx_2->move(1560, 300);
    cbx_2->resize(440, 72);
    cbx_1 = add<rt::CheckBox>("cbx_1");
    cbx_1->setText("打印预览");
    cbx_1->move(1560, 180);
    cbx_1->resize(440, 72);
    dw_1 = add<rt::dw::DataWindow>("dw_1");
    dw_1->move(40, 40);
    dw_1->resize(1450, 1380);
    st_1 = add<rt::StaticText>("st_1");
    st_1->setText("%");
    st_1->move(1880, 1000);
    st_1->resize(60, 72);
    cb_2 = add<rt::CommandButton>("cb_2");
    cb_2->setText("关闭");
    cb_2->move(1780, 1300);
    cb_2->resize(280, 100);
    cb_1 = add<rt::CommandButton>("cb_1");
    cb_1->setText("确定");
    cb_1->move(1500, 1300);
    cb_1->resize(280, 100);
    em_1 = add<rt::EditMask>("em_1");
    em_1->move(1640, 1000);
    em_1->resize(230, 80);
    auto radio = [this](const char* name, const char* text, int y) {
        auto* r = add<rt::RadioButton>(name);
        r->setText(text);
        r->move(1580, y);
        r->resize(400, 72);
        return r;
    };
    rb_5 = radio("rb_5", "自定义", 920);
    rb_4 = radio("rb_4", "50%", 820);
    rb_3 = radio("rb_3", "75%", 720);
    rb_2 = radio("rb_2", "100%", 620);
    rb_1 = radio("rb_1", "200%", 520);
    gb_3 = add<rt::GroupBox>("gb_3");
    gb_3->setText("预览");
    gb_3->move(1520, 120);
    gb_3->resize(540, 300);
    gb_2 = add<rt::GroupBox>("gb_2");
    gb_2->move(1520, 1240);
    gb_2->resize(540, 10);
    gb_1 = add<rt::GroupBox>("gb_1");
    gb_1->setText("显示比例");
    gb_1->move(1520, 440);
    gb_1->resize(540, 760);

    on("open", [this](rt::EventArgs&) {
        // The message object is shared by all openings, so the grid is taken from it at once and
        // kept in idw_target.
        idw_target = rt::message().objectAs<rt::dw::DataWindow>();
        if (!idw_target) {
            // Nothing to zoom.
            postEvent("ue_close");
            return 0L;
        }
        rt::dw::DataWindow& target = *idw_target;
        // A grid built at run time has no definition name to reuse; its sample is created from the
        // syntax the grid describes.
        if (!target.DataObject().empty())
            dw_1->SetDataObject(target.DataObject());
        else
            dw_1->Create(target.Describe("datawindow.syntax"));
        // Sharing comes after the definition is in place, because both controls need matching
        // columns to show the same rows.
        target.ShareData(*dw_1);
        std::string z;
        // Normal view and preview keep separate zoom values, so the preview state decides which
        // one is read into z and set on the sample.
        if (target.Describe("DataWindow.Print.Preview") != "yes") {
            cbx_1->setChecked(false);
            dw_1->Modify("DataWindow.Print.Preview=No");
            z = target.Describe("DataWindow.Zoom");
            dw_1->Modify("DataWindow.Zoom='" + z + "'");
        } else {
            cbx_1->setChecked(true);
            dw_1->Modify("DataWindow.Print.Preview=Yes");
            z = target.Describe("DataWindow.Print.Preview.Zoom");
            dw_1->Modify("DataWindow.Print.Preview.Zoom='" + z + "'");
        }
        // A stored zoom of "75" marks rb_3, while "80" matches no preset and marks rb_5.
        wf_mark_zoom_choice(z);
        em_1->setText(z);
        if (target.Describe("DataWindow.Print.Preview.Rulers") == "yes") {
            dw_1->Modify("DataWindow.Print.Preview.Rulers=Yes");
            cbx_2->setChecked(true);
        } else {
            dw_1->Modify("DataWindow.Print.Preview.Rulers=No");
            cbx_2->setChecked(false);
        }
        return 0L;
    });
    // The open event posts this instead of closing directly, so the window finishes opening before
    // it is closed.
    on("ue_close", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    em_1->on("editchanged", [this](rt::EventArgs&) {
        ue_custom_zoom();
        return 0L;
    });
    const std::pair<rt::RadioButton*, int> presets[] = {{rb_1, 200}, {rb_2, 100}, {rb_3, 75}, {rb_4, 50}};
    for (auto [rb, percent] : presets)
        rb->on("clicked", [this, percent](rt::EventArgs&) {
            wf_apply_zoom(percent);
            return 0L;
        });
    cbx_1->on("clicked", [this](rt::EventArgs&) {
        dw_1->Modify(cbx_1->checked() ? "DataWindow.Print.Preview=Yes" : "DataWindow.Print.Preview=No");
        return 0L;
    });
    cbx_2->on("clicked", [this](rt::EventArgs&) {
        dw_1->Modify(cbx_2->checked() ? "DataWindow.Print.Preview.Rulers=Yes" : "DataWindow.Print.Preview.Rulers=No");
        return 0L;
    });
    cb_1->on("clicked", [this](rt::EventArgs&) {
        // The sheet is not modal: the grid may have closed meanwhile.
        if (rt::dw::DataWindow* target = idw_target.get()) {
            // The percentage comes from em_1 rather than from the radio buttons, since presets and
            // typed values both end up there.
            const std::string z = em_1->text();
            if (!cbx_1->checked()) {
                target->Modify("DataWindow.Print.Preview=No");
                target->Modify("DataWindow.Zoom='" + z + "'");
            } else {
                target->Modify("DataWindow.Print.Preview=Yes");
                target->Modify("DataWindow.Print.Preview.Zoom='" + z + "'");
            }
            target->Modify(cbx_2->checked() ? "DataWindow.Print.Preview.Rulers=Yes"
                                            : "DataWindow.Print.Preview.Rulers=No");
        }
        // The target already has its settings by now, and the dialog is gone before the printer
        // set-up appears.
        rt::close(*this);
        rt::printSetup();
        return 0L;
    });
    cb_2->on("clicked", [this](rt::EventArgs&) {
        rt::close(*this);
        return 0L;
    });
    // Ends the sharing on every way out, including confirmation; the rows stay with the target.
    on("close", [this](rt::EventArgs&) {
        dw_1->ShareDataOff();
        return 0L;
    });
}

// Writes to the zoom property of the view the sample is in, then to em_1, so a preset of 200 is
// also what confirmation will read.
void w_set_zoom::wf_apply_zoom(int percent) {
    const std::string t = std::to_string(percent);
    dw_1->Modify(cbx_1->checked() ? "DataWindow.Print.Preview.Zoom='" + t + "'" : "DataWindow.Zoom='" + t + "'");
    em_1->setText(t);
}

// Compares text, not numbers: only the exact strings of the four presets match, and anything else
// counts as custom.
void w_set_zoom::wf_mark_zoom_choice(const std::string& z) {
    rt::RadioButton* chosen = z == "200" ? rb_1 : z == "100" ? rb_2 : z == "75" ? rb_3 : z == "50" ? rb_4 : rb_5;
    chosen->setChecked(true);
}

void w_set_zoom::ue_custom_zoom() {
    const std::string text = em_1->text();
    long n = 0;
    try {
        std::size_t used = 0;
        n = std::stol(text, &used);
        // stol stops at the first character it cannot use, so "80" is taken whole but "80x" leaves
        // a remainder and counts as 0, as empty text does through the catch.
        if (used != text.size()) n = 0;
    } catch (...) {
        n = 0;
    }
    wf_apply_zoom(static_cast<short>(n));
    // Reads em_1 again because wf_apply_zoom has rewritten it in plain digits: "0100" has become
    // "100" and marks rb_2.
    wf_mark_zoom_choice(em_1->text());
}

}  // namespace toolbar
