#include "app/program_hooks.h"

#include <QToolTip>
#include <QWidget>
#include <memory>
#include <optional>

#include "runtime/qt/event_loop.h"
#include "runtime/qt/menus.h"
#include "runtime/qt/qt_canvas.h"
#include "printing/printer_system.h"
#include "runtime/qt/print_device.h"
#include "runtime/qt/qt_print_device.h"
#include "runtime/qt/receipt.h"
#include "runtime/qt/renderer.h"
#include "runtime/qt/ui_driver.h"
#include "card/card_receipt.h"
#include "toolbar/nvo_supermenu_class.h"
#include "toolbar/nvo_tooltips.h"
#include "toolbar/w_main.h"
#include "widgets/print_services.h"

namespace {

// The frame and its menu painter for a menu item, when the item belongs to the main frame's menu and the
// painter draws it.
std::pair<rt::Window*, toolbar::nvo_supermenu_class*> painterOf(rt::Menu& item) {
    rt::Window* frame = item.rootMenu() ? item.rootMenu()->parentWindow() : nullptr;
    auto* main = dynamic_cast<toolbar::w_main*>(frame);
    if (!main) return {nullptr, nullptr};
    auto* painter = dynamic_cast<toolbar::nvo_supermenu_class*>(main->inv_menu_painter.get());
    if (!painter || !painter->ownerDrawn(&item)) return {nullptr, nullptr};
    return {frame, painter};
}

// Qt asks for the size and the look of a drop-down item; the frame's "ue_measureitem" / "ue_drawitem" answer
// with the records of the owner-draw requests.
rt::qt::MenuItemPainter framePainter() {
    rt::qt::MenuItemPainter painter;
    painter.measure = [](rt::Menu& item, QSize native) -> std::optional<QSize> {
        auto [frame, p] = painterOf(item);
        if (!frame) return std::nullopt;
        // As the desktop asks: the record comes filled with the native item's size, the painter adds to it.
        toolbar::MeasureItemStruct rec;
        rec.itemWidth = static_cast<unsigned>(native.width());
        rec.itemHeight = static_cast<unsigned>(native.height());
        rec.itemID = p->commandIdOf(&item);
        rt::EventArgs args;
        args.extra = &rec;
        frame->triggerEvent("ue_measureitem", args);
        return QSize(static_cast<int>(rec.itemWidth), static_cast<int>(rec.itemHeight));
    };
    painter.draw = [](rt::Menu& item, QPainter& qp, const QRect& r, bool selected) {
        auto [frame, p] = painterOf(item);
        if (!frame) return false;
        rt::qt::QtCanvas canvas(&qp, {r.right() + 1, r.bottom() + 1});
        toolbar::DrawItemStruct rec;
        rec.itemID = p->commandIdOf(&item);
        rec.itemState = selected ? toolbar::kOdsSelected : 0;
        rec.hDC = &canvas;
        rec.rcItem = rt::draw::Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        rt::EventArgs args;
        args.extra = &rec;
        frame->triggerEvent("ue_drawitem", args);
        return true;
    };
    return painter;
}

}  // namespace

ProgramHooks::ProgramHooks(rt::qt::QtFrontEnd& front) {
    // The toolbar buttons keep their tips in a model of their own: show what it says as Qt tooltips.
    toolbar::nvo_tooltips::setListener([&front](const toolbar::TooltipShown& s) {
        QWidget* w = s.visible && s.control ? front.renderer().widgetOf(*s.control.get()) : nullptr;
        if (!w || s.text.empty()) {
            QToolTip::hideText();
            return;
        }
        // Below the pointer, as desktop tips sit.
        QToolTip::showText(w->mapToGlobal(QPoint(s.x, s.y + 20)), QString::fromStdString(s.text), w);
    });
    // The painter measures with the real fonts.
    toolbar::nvo_supermenu_class::setFrameCanvasFactory([] { return std::make_unique<rt::qt::QtCanvas>(1, 1); });
    rt::qt::setMenuItemPainter(framePainter());
    // Grids print to the program's default printer (the printer dialogs choose it), else to the printer
    // the runtime's printer set-up chose (the print service's default until then).
    widgets::setPrintDeviceProvider([&front]() -> std::unique_ptr<rt::dw::PrintDevice> {
        const std::string chosen = printing::chosenDefaultPrinter();
        return std::make_unique<rt::qt::QtPrintDevice>(chosen.empty() ? front.driver().printerName()
                                                                      : QString::fromStdString(chosen));
    });
    // The printer dialogs list the printers CUPS knows, with their driver and location.
    printing::PrinterSystem printers;
    printers.printers = []() -> std::optional<std::vector<printing::PrinterDevice>> {
        if (!rt::qt::printServiceReachable()) return std::nullopt;
        std::vector<printing::PrinterDevice> list;
        for (const rt::qt::PrinterInfo& p : rt::qt::availablePrinters())
            list.push_back({p.name.toStdString(), p.makeAndModel.toStdString(), p.location.toStdString()});
        return list;
    };
    printers.systemDefault = [] { return rt::qt::defaultPrinterName().toStdString(); };
    printing::setPrinterSystem(std::move(printers));
    // Receipts reach the receipt printer of the print settings: a CUPS raw queue or a device path.
    card::setReceiptSender([](const std::string& target, const std::string& bytes) {
        rt::qt::RawJob job(target, "receipt");
        return job.send(bytes) ? std::string() : job.error();
    });
}

ProgramHooks::~ProgramHooks() {
    toolbar::nvo_tooltips::setListener(nullptr);
    rt::qt::setMenuItemPainter({});
    toolbar::nvo_supermenu_class::setFrameCanvasFactory(nullptr);
    widgets::setPrintDeviceProvider(nullptr);
    printing::setPrinterSystem({});
    card::setReceiptSender(nullptr);
}
